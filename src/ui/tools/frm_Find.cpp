/*
 * Searches the list view's rows for a text, moving up or down from the selected row, and provides
 * the modeless dialog that starts these searches. FindInList picks a starting row with PassStart
 * from the program-wide FindState, scans the rows' texts with RowMatches, and hands a match to
 * SelectListRow, which selects it and calls the RowClicked callback. FindState and LastFindText
 * outlive every dialog, so later searches continue from the earlier ones. ShowFindWindow keeps one
 * dialog in a QPointer; closeEvent clears that pointer and the open flag, and a
 * YieldWithoutListErase call brackets its appearing and vanishing.
 */
#include "ui/tools/frm_Find.h"

#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowOps.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

FindStateRecord FindState;
QString LastFindText;
bool FindWindowOpen = false;

namespace {

// This pointer becomes null when the dialog is deleted, and closeEvent clears it earlier.
QPointer<frm_Find> LoadedFindWindow;

// Whether one of the row's texts holds the sought text. Each column is searched
// by itself: the same as searching the texts joined with NUL between them,
// since a typed text holds no NUL, and without building a text per row.
bool RowMatches(const HashListModel& model, int row, const QString& sought, Qt::CaseSensitivity cs)
{
    if (model.ItemText(row).contains(sought, cs))
        return true;
    // Column 0 is covered by ItemText above, so subitems start at 1.
    for (int subItem = 1; subItem < model.ColumnCount(); ++subItem) {
        if (model.SubItem(row, subItem).contains(sought, cs))
            return true;
    }
    return false;
}

// The row a pass begins at; 0 when the selected row is already the last one
// in the search direction.
int PassStart(int selected, int rowCount)
{
    // On the first search, or when the list has shrunk below the recorded row, the selected row
    // itself is searched first. After that the search steps one past it; for example, with row 5
    // of 5 selected and searching down, next is 6 and 0 is returned.
    if (FindState.StartRow == 0 || FindState.StartRow > rowCount)
        return selected;
    const int next = FindState.SearchUp ? selected - 1 : selected + 1;
    return next < 1 || next > rowCount ? 0 : next;
}

// Lets the list repaint under a window appearing or vanishing without
// clearing its background first.
void YieldWithoutListErase(platform::ListView& list)
{
    QWidget* viewport = list.viewport();
    // The previous value is saved so that nested calls leave the flag as they found it.
    const bool before = SuppressListErase;
    SuppressListErase = true;
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Pending paints run while the flag and the opaque-paint attribute are set; afterwards the
    // flag is restored and the attribute is set to match it.
    QCoreApplication::processEvents();
    SuppressListErase = before;
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, before);
}

} // namespace

bool FindInList(platform::ListView& list, const RowClicked& clicked, QWidget* owner, QString text,
                std::optional<FindFlags> flags)
{
    // Only the dialog passes flags; a bare Find Next reuses the stored ones.
    if (flags) {
        FindState.MatchCase = flags->MatchCase;
        FindState.SearchUp = flags->SearchUp;
    }
    const HashListModel& model = list.Model();
    const int rowCount = model.ItemCount();
    // An empty list returns before LastFindText is cleared, so it keeps the last text.
    if (rowCount == 0)
        return false;
    LastFindText.clear();
    // With no current row, the search starts as if row 1 were selected.
    if (list.CurrentItem() == 0)
        list.SetCurrentItem(1);

    const int start = PassStart(list.CurrentItem(), rowCount);
    if (start != 0) {
        // Recording the start makes the next call step past the row it selects.
        FindState.StartRow = start;
        const Qt::CaseSensitivity cs = FindState.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const int step = FindState.SearchUp ? -1 : 1;
        // The end is one row beyond the list in the search direction. For example, with 4 rows,
        // starting at 2 and searching down visits rows 2, 3 and 4.
        const int end = FindState.SearchUp ? 0 : rowCount + 1;
        for (int row = start; row != end; row += step) {
            if (RowMatches(model, row, text, cs)) {
                LastFindText = text;
                SelectListRow(list, clicked, row);
                return true;
            }
        }
    }
    // This is reached when the selected row is already at the end or no row from the start
    // matched; LastFindText is then left empty.
    platform::ShowMessage(owner, QCoreApplication::translate("frm_Find", "To find the end"), QMessageBox::Information, QMessageBox::Ok,
                          QCoreApplication::translate("frm_Find", "Prompt"));
    return false;
}

void SelectListRow(platform::ListView& list, const RowClicked& clicked, int row)
{
    list.EnsureItemVisible(row);
    // The selection is cleared first so the found row ends up the only selected one.
    list.selectionModel()->clearSelection();
    list.SetItemSelected(row, true);
    list.SetCurrentItem(row);
    // The callback runs last, so it sees the row already selected and current.
    clicked(row);
}

frm_Find::frm_Find(QWidget& owner, platform::ListView& list, RowClicked clicked)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_list(list), m_clicked(std::move(clicked)), m_txtFind(new QLineEdit(this)), m_cmdFind(new QPushButton(tr("&Find Next"), this)),
      m_check1(new QCheckBox(tr("&Match Case"), this)), m_option1(nullptr), m_option2(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Find"));
    setWindowIcon(QIcon());
    setFixedSize(platform::PixelsOf(5715), platform::PixelsOf(1425));

    auto* label = new QLabel(tr("Find String:"), this);
    label->move(platform::PixelsOf(120), platform::PixelsOf(285));
    m_txtFind->setGeometry(platform::TwipsRect(1320, 240, 2655, 270));
    m_cmdFind->setGeometry(platform::TwipsRect(4200, 240, 1350, 315));
    m_cmdFind->setDefault(true);
    // The button stays disabled until the box holds text; the textChanged handler below keeps it
    // in step.
    m_cmdFind->setEnabled(false);
    auto* cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setGeometry(platform::TwipsRect(4200, 720, 1350, 315));
    m_check1->setGeometry(platform::TwipsRect(120, 960, 1575, 255));
    auto* frame = new QGroupBox(tr("Direction"), this);
    frame->setGeometry(platform::TwipsRect(1800, 600, 2175, 615));
    m_option1 = new QRadioButton(tr("&Up"), frame);
    m_option1->setGeometry(platform::TwipsRect(120, 240, 975, 255));
    m_option2 = new QRadioButton(tr("&Down"), frame);
    m_option2->setGeometry(platform::TwipsRect(1150, 240, 975, 255));

    connect(m_txtFind, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_cmdFind->setEnabled(!text.isEmpty()); });
    connect(m_cmdFind, &QPushButton::clicked, this, &frm_Find::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    m_option2->setChecked(true);
    // setText fires the textChanged handler connected above, so a restored non-empty text enables
    // Find Next at once.
    m_txtFind->setText(LastFindText);
    m_txtFind->selectAll();
    mod_Main::ApplyFontToControls(this, QStringLiteral("Tahoma"), 8);
    // The list repaints under the new dialog without first erasing its background.
    YieldWithoutListErase(m_list);
    FindWindowOpen = true;
}

// Escape calls reject; routing it through close makes it run the same closeEvent cleanup as the
// Cancel button.
void frm_Find::reject() { close(); }

void frm_Find::closeEvent(QCloseEvent* event)
{
    YieldWithoutListErase(m_list);
    FindWindowOpen = false;
    // Unloaded: the next opening loads afresh, also before this one is deleted.
    LoadedFindWindow = nullptr;
    // Not QDialog's handler: it calls reject(), which closes again and, as a
    // close already under way, is refused, so the dialog would stay on screen.
    event->accept();
}

void frm_Find::cmdFind_Click()
{
    // Option1 is the "Up" button, so its state becomes SearchUp.
    const FindFlags flags{m_check1->isChecked(), m_option1->isChecked()};
    if (FindInList(m_list, m_clicked, this, m_txtFind->text(), flags))
        close();
}

void ShowFindWindow(QWidget& owner, platform::ListView& list, RowClicked clicked)
{
    if (!LoadedFindWindow)
        LoadedFindWindow = new frm_Find(owner, list, std::move(clicked));
    frm_Find* window = LoadedFindWindow;
    mod_Main::SetTopMost(&owner, false, true);
    // The dialog is centred on its owner every time it is shown.
    window->move(owner.geometry().center() - window->rect().center());
    window->show();
    mod_Main::SetTopMost(&owner, Settings.AlwaysOnTop, true);
}

frm_Find* FindWindow() { return LoadedFindWindow; }

void UnloadFindWindow()
{
    // close runs closeEvent, and WA_DeleteOnClose then deletes the dialog.
    if (LoadedFindWindow)
        LoadedFindWindow->close();
}
