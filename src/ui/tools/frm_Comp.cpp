/*
 * Shows one file's digests of every kind beside a box where the user types or pastes a digest, and
 * reports whether it matches the digest of the kind picked in the combo. The constructor lays out
 * widgets in twips, fills the combo, and calls ShowHashInfo. ShowHashInfo reads the list's current
 * row, hashes that file once for all kinds, then calls Compare. Compare also runs on every edit of
 * the compare box and every change of kind. A single loaded window is kept in a QPointer, and the
 * CompareWindowOpen flag tracks it across close and deletion.
 */
#include "ui/tools/frm_Comp.h"

#include "digest/cls_CRC32.h"
#include "digest/mod_Hash.h"
#include "list/HashListModel.h"
#include "platform/widgets/LabelColumn.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowOps.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

bool CompareWindowOpen = false;

namespace {

using platform::PixelsOf;

// The single loaded window. The QPointer becomes null when the window is deleted, and closeEvent
// clears it too, so ShowCompareWindow builds a new window after either.
QPointer<frm_Comp> LoadedCompareWindow;

// Twips tops of the first eight kind captions. They step unevenly, while the boxes beside them
// step by a flat 300 from 480.
constexpr std::array<int, 8> LabelTops{480, 780, 1095, 1395, 1710, 2010, 2325, 2625};

// The kinds after the eight first add a row each below theirs.
constexpr int LaterRowsTwips = 300 * (DigestKindCount - 8);

// Rows past the table continue 300 twips apart from the eighth; for example, row 9 gives 2625 +
// 300 × 2 = 3225.
int LabelTop(int row) { return row < 8 ? LabelTops[row] : LabelTops[7] + 300 * (row - 7); }

QLabel* PlacedLabel(const QString& text, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(PixelsOf(left), PixelsOf(top));
    return label;
}

// Every read-only box shares left 960, width 5535 and height 285; only the top differs.
QLineEdit* ReadOnlyBox(QWidget* parent, int top)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setBackgroundRole(QPalette::Button);
    box->setGeometry(platform::TwipsRect(960, top, 5535, 285));
    return box;
}

// The caption is a QT_TRANSLATE_NOOP-marked literal translated here under the "frm_Comp" context.
// All three buttons sit on one row, pushed down by LaterRowsTwips like everything below the digest
// rows.
QPushButton* PlacedButton(const char* caption, QWidget* parent, int left)
{
    auto* button = new QPushButton(QCoreApplication::translate("frm_Comp", caption), parent);
    button->setGeometry(platform::TwipsRect(left, 3720 + LaterRowsTwips, 1035, 315));
    return button;
}

} // namespace

frm_Comp::frm_Comp(QWidget& owner, const platform::ListView& list)
    : QDialog(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_list(list), m_txtFile(ReadOnlyBox(this, 180)), m_cmbType(new QComboBox(this)),
      m_txtComp(new QLineEdit(this)), m_lblStatus(nullptr), m_cmdPaste(PlacedButton(QT_TRANSLATE_NOOP("frm_Comp", "&Paste"), this, 3300)),
      m_cmdClear(PlacedButton(QT_TRANSLATE_NOOP("frm_Comp", "&Clear"), this, 4380)), m_cmdClose(PlacedButton(QT_TRANSLATE_NOOP("frm_Comp", "Cl&ose"), this, 5460))
{
    // The window is deleted once closed, so each load after a close builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Compare Hash"));
    // The height grows by LaterRowsTwips so the extra digest rows fit above the controls.
    setFixedSize(PixelsOf(6600), PixelsOf(4215 + LaterRowsTwips));

    PlacedLabel(tr("Path:"), this, 180, 180);
    for (int i = 0; i < DigestKindCount; ++i) {
        PlacedLabel(DigestCaption(DigestKinds[i]), this, 180, LabelTop(i));
        // Box i holds the digest of DigestKinds[i]; Compare relies on the combo index being the
        // same as the box index.
        m_txtHash[i] = ReadOnlyBox(this, 480 + 300 * i);
    }
    PlacedLabel(tr("Type:"), this, 180, 3000 + LaterRowsTwips);
    m_cmbType->setGeometry(platform::TwipsRect(960, 2940 + LaterRowsTwips, 5535, 315));
    PlacedLabel(tr("Compare:"), this, 180, 3360 + LaterRowsTwips);
    m_txtComp->setGeometry(platform::TwipsRect(960, 3300 + LaterRowsTwips, 5535, 285));
    PlacedLabel(tr("Result-> "), this, 960, 3780 + LaterRowsTwips);
    m_lblStatus = PlacedLabel(tr("Wait"), this, 1980, 3780 + LaterRowsTwips);

    // The connections are made after every widget exists and m_lblStatus is set, because the first
    // addItem below fires currentIndexChanged into Compare.
    connect(m_txtComp, &QLineEdit::textChanged, this, &frm_Comp::Compare);
    connect(m_cmbType, &QComboBox::currentIndexChanged, this, &frm_Comp::Compare);
    connect(m_cmdPaste, &QPushButton::clicked, this, &frm_Comp::cmdPaste_Click);
    connect(m_cmdClear, &QPushButton::clicked, this, &frm_Comp::cmdClear_Click);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    mod_Main::ApplyFontToControls(this, QStringLiteral("Tahoma"), 8);
    // Sizes are measured after the font is applied, so the caption widths passed on below match
    // the drawn text.
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
    QList<QLabel*> captions;
    for (QLabel* label : findChildren<QLabel*>()) {
        // Only the left-column captions count. The "Result-> " and status labels start at 960, the
        // compare box's own x, so they are left out.
        if (label->x() < m_txtComp->x())
            captions << label;
    }
    QList<QWidget*> boxes{m_txtFile, m_cmbType, m_txtComp};
    for (QLineEdit* box : m_txtHash)
        boxes << box;
    platform::KeepBoxesClearOfLabels(captions, boxes);
    // Items are added in DigestKinds order, the same order as m_txtHash.
    for (const DigestKindInfo& info : DigestKinds)
        m_cmbType->addItem(QString::fromLatin1(info.compareCaption.data(), info.compareCaption.size()));
    m_cmbType->setCurrentIndex(0);
    CompareWindowOpen = true;
    // The window is filled at once from the list's current row; this ends in Compare.
    ShowHashInfo();
}

// Destroyed with the main window without being closed first.
frm_Comp::~frm_Comp()
{
    // A window that was closed already cleared the flag in closeEvent. This check stops an old
    // window, deleted after a new one was loaded, from clearing the new window's flag.
    if (LoadedCompareWindow == this)
        CompareWindowOpen = false;
}

void frm_Comp::closeEvent(QCloseEvent* event)
{
    CompareWindowOpen = false;
    LoadedCompareWindow = nullptr;
    QDialog::closeEvent(event);
}

void frm_Comp::ShowHashInfo()
{
    const int row = m_list.CurrentItem();
    // Rows are numbered from 1, so 0 means no current row. The digest boxes then keep whatever
    // they held before.
    if (row == 0 || m_list.SelectedCount() == 0) {
        m_txtFile->setText(tr("<Select A Item>"));
        m_txtComp->selectAll();
        m_lblStatus->setText(tr("Wait"));
        m_lblStatus->setStyleSheet(QStringLiteral("color: black"));
        return;
    }
    // The wait cursor covers the file read and is restored before Compare runs.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString path = m_list.Model().ItemTag(row);
    m_txtFile->setText(path);
    // Every kind's digest from one read of the file.
    const mod_Hash::FileHashes hashes = mod_Hash::GetFileHashes(path, DigestKindSet().set());
    // Each digest shows from its first digit, as the calculator's do.
    for (int i = 0; i < DigestKindCount; ++i) {
        m_txtHash[i]->setText(hashes.texts[i]);
        m_txtHash[i]->setCursorPosition(0);
    }
    QGuiApplication::restoreOverrideCursor();
    // Compare runs after the boxes are refilled, so the status reflects the new file's digests.
    Compare();
}

void frm_Comp::Compare()
{
    QString text = m_txtComp->text();
    // Text with line breaks is stripped and set back. setText re-enters Compare through
    // textChanged with the clean text, so this pass returns without comparing again.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        m_txtComp->setText(text); // compares the new text
        // The cursor is moved to the end only after the re-entered Compare has finished.
        m_txtComp->end(false);
        return;
    }
    QString status = tr("Wait");
    QColor colour(Qt::black);
    const int index = m_cmbType->currentIndex();
    // The index is -1 while the combo holds no item; shown is then empty and the status stays
    // "Wait".
    const QString shown = index >= 0 ? m_txtHash[index]->text() : QString();
    if (!text.isEmpty() && !shown.isEmpty()) {
        // Letter case is ignored, so "ABC1" and "abc1" count as the same.
        const bool same = text.toLower() == shown.toLower();
        status = same ? tr("the same") : tr("different");
        colour = same ? QColor(0, 128, 128) : QColor(192, 0, 0);
    }
    m_lblStatus->setText(status);
    // The label is resized because "the same" and "different" are wider than "Wait".
    m_lblStatus->adjustSize();
    m_lblStatus->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
}

void frm_Comp::cmdPaste_Click()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    // insert places the text at the cursor, replacing any selection. The resulting textChanged
    // then strips line breaks and compares.
    if (!text.isEmpty())
        m_txtComp->insert(text);
    m_txtComp->setFocus();
}

void frm_Comp::cmdClear_Click()
{
    // Clearing a non-empty box emits textChanged, so the status returns to "Wait" through Compare.
    m_txtComp->clear();
    m_txtComp->setFocus();
}

void ShowCompareWindow(QWidget& owner, const platform::ListView& list)
{
    // A loaded window is only shown again; its compare text and digests are kept, not refilled.
    if (!LoadedCompareWindow)
        LoadedCompareWindow = new frm_Comp(owner, list);
    mod_Main::SetTopMost(&owner, false, true);
    LoadedCompareWindow->show();
    mod_Main::SetTopMost(&owner, Settings.AlwaysOnTop, true);
}

frm_Comp* CompareWindow() { return LoadedCompareWindow; }
