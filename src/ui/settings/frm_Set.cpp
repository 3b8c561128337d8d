/*
 * Builds the Options dialog from positions in twips, fills it from the Settings record and, on OK,
 * writes the boxes back. The constructor builds the controls, connects the filter tick and the
 * buttons, then loads Settings, so the filter box's look follows the loaded tick. cmdOk_Click
 * records which shown options changed before it overwrites Settings, then emits OptionsApplied. It
 * then adds or removes the context menu and the hash-file association through ApplyDesktopOption.
 */
#include "ui/settings/frm_Set.h"

#include "platform/widgets/LabelColumn.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowOps.h"
#include "settings/Settings.h"
#include "desktop/mod_Menu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Places a control by its twips, relative to its parent.
template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height)
{
    // Each of the four values is in twips and converted to pixels on its own.
    control->setGeometry(platform::PixelsOf(left), platform::PixelsOf(top), platform::PixelsOf(width),
                         platform::PixelsOf(height));
    return control;
}

template <typename Control>
Control* PlaceSized(Control* control, int left, int top)
{
    // Only the position is given; adjustSize then sizes the control to its text.
    control->move(platform::PixelsOf(left), platform::PixelsOf(top));
    control->adjustSize();
    return control;
}

// The longest text that txtRemoveDir accepts.
constexpr int RemoveDirMaxLength = 260;

// A frame's caption sits on its border line, as the twips of the controls
// inside assume; drawn above the line, it pushes the line onto the first row.
constexpr const char* FrameStyle = "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                                   "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }";

} // namespace

frm_Set::frm_Set(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Option"));
    setModal(true);
    // The window manager draws its frame around this, so the described outer
    // size becomes the inside, where every control fits.
    setFixedSize(platform::PixelsOf(4095), platform::PixelsOf(4860));
    // Connecting after building means BuildControls calls chkFilter_Click directly. Connecting
    // before Form_Load means loading a ticked filter fires toggled and runs chkFilter_Click again.
    BuildControls();
    connect(chkFilter, &QCheckBox::toggled, this, &frm_Set::chkFilter_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frm_Set::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frm_Set::BuildControls()
{
    setStyleSheet(QString::fromLatin1(FrameStyle));
    fraBase = Place(new QGroupBox(tr("Base"), this), 60, 60, 3975, 1515);
    chkAlwaysOnTop = Place(new QCheckBox(tr("&Always On Top"), fraBase), 300, 240, 2355, 255);
    chkShowFullPath = Place(new QCheckBox(tr("&Show Full Path"), fraBase), 300, 540, 2415, 255);
    chkLowerHash = Place(new QCheckBox(tr("&Lower Hash"), fraBase), 300, 840, 2415, 255);
    chkFilterFile = Place(new QCheckBox(tr("&Filter Repeating File"), fraBase), 300, 1140, 2355, 255);

    fraHash = Place(new QGroupBox(tr("Dir Hash"), this), 60, 1620, 3975, 1695);
    lblDir = PlaceSized(new QLabel(tr("Type:"), fraHash), 240, 360);
    cmbType = Place(new QComboBox(fraHash), 1080, 300, 2655, 315);
    cmbType->addItems({tr("All SubDirectory"), tr("Current Directory")});
    chkFilter = Place(new QCheckBox(tr("&Filter:"), fraHash), 240, 780, 795, 195);
    txtFilter = Place(new QLineEdit(fraHash), 1080, 780, 2655, 255);
    lblRemoveDir = PlaceSized(new QLabel(tr("Remove Dir:"), fraHash), 180, 1230);
    txtRemoveDir = Place(new QLineEdit(fraHash), 1080, 1200, 2655, 255);
    txtRemoveDir->setMaxLength(RemoveDirMaxLength);

    fraMenu = Place(new QGroupBox(tr("Menu"), this), 60, 3360, 3975, 1035);
    chkAddMenu = Place(new QCheckBox(tr("&Add Context Menu"), fraMenu), 300, 300, 2655, 255);
    chkAssocHash = Place(new QCheckBox(tr("Association Hash &File"), fraMenu), 300, 600, 2715, 255);

    cmdOk = Place(new QPushButton(tr("&Ok"), this), 1920, 4440, 1035, 315);
    cmdOk->setDefault(true);
    cmdCancel = Place(new QPushButton(tr("&Cancel"), this), 3000, 4440, 1035, 315);
    cmdCancel->setAutoDefault(false);
    // Sets the filter box's look for the unticked start. toggled fires only on a change, so a
    // loaded unticked value would otherwise never run this.
    chkFilter_Click();
}

void frm_Set::Form_Load()
{
    // The font goes on first, so the labels have their final font when the boxes are kept clear of
    // them.
    mod_Main::ApplyFontToControls(this, QStringLiteral("Tahoma"), 8);
    platform::KeepBoxesClearOfLabels({lblDir, lblRemoveDir}, {cmbType, txtFilter, txtRemoveDir});
    chkAlwaysOnTop->setChecked(Settings.AlwaysOnTop);
    chkLowerHash->setChecked(Settings.LowerHash);
    chkShowFullPath->setChecked(Settings.ShowFullPath);
    chkFilterFile->setChecked(Settings.FilterFile);
    // The walk takes any type but 0 for the current folder alone, so that is
    // what a hand-edited value out of range shows.
    cmbType->setCurrentIndex(Settings.CalcType == 0 ? 0 : 1);
    chkFilter->setChecked(Settings.CalcFilter);
    txtFilter->setText(Settings.FilterType);
    // Shows the start of a filter text that is longer than its box.
    txtFilter->setCursorPosition(0);
    txtRemoveDir->setText(Settings.RemoveDir);
    chkAddMenu->setChecked(Settings.ContextMenu);
    chkAssocHash->setChecked(Settings.AssocHashFile);
    mod_Main::SetTopMost(this, Settings.AlwaysOnTop, false);
}

void frm_Set::chkFilter_Click()
{
    const bool on = chkFilter->isChecked();
    txtFilter->setEnabled(on);
    QPalette palette = txtFilter->palette();
    // When the filter is off, the box's base takes the disabled Button colour so it looks greyed;
    // when it is on, the active Base colour is put back.
    palette.setColor(QPalette::Base, palette.color(on ? QPalette::Active : QPalette::Disabled,
                                                   on ? QPalette::Base : QPalette::Button));
    txtFilter->setPalette(palette);
}

void frm_Set::ApplyDesktopOption(bool wanted, bool& flag, bool (*apply)(bool, QStringList*),
                                 const QString& addFailed, const QString& removeFailed)
{
    // An unchanged option writes nothing and shows no failure.
    if (wanted == flag)
        return;
    flag = wanted;
    QStringList failures;
    // failures collects what apply could not write or remove. It is shown one item per line, under
    // the add or remove message that matches the new flag.
    if (!apply(flag, &failures))
        platform::ShowFailure(this, flag ? addFailed : removeFailed, failures.join(u'\n'));
}

void frm_Set::cmdOk_Click()
{
    OptionChanges changed;
    // The changes are compared before Settings is overwritten; after the writes below, both sides
    // would be equal.
    changed.AlwaysOnTop = chkAlwaysOnTop->isChecked() != Settings.AlwaysOnTop;
    changed.ShowFullPath = chkShowFullPath->isChecked() != Settings.ShowFullPath;
    changed.LowerHash = chkLowerHash->isChecked() != Settings.LowerHash;
    Settings.AlwaysOnTop = chkAlwaysOnTop->isChecked();
    Settings.ShowFullPath = chkShowFullPath->isChecked();
    Settings.FilterFile = chkFilterFile->isChecked();
    // The combo holds two entries, so CalcType becomes 0 or 1.
    Settings.CalcType = cmbType->currentIndex();
    Settings.CalcFilter = chkFilter->isChecked();
    // With the filter unticked, the stored filter text is kept and not replaced by the greyed
    // box's text.
    if (chkFilter->isChecked())
        Settings.FilterType = txtFilter->text();
    Settings.RemoveDir = txtRemoveDir->text();
    Settings.LowerHash = chkLowerHash->isChecked();

    // Emitted before the desktop options, whose failures may show message boxes, and before accept
    // closes the dialog.
    emit OptionsApplied(changed);
    // The flags follow the boxes even when a file could not be written: they
    // remember the request, and unticking later removes what was written.
    ApplyDesktopOption(chkAddMenu->isChecked(), Settings.ContextMenu, mod_Menu::SetContextMenu,
                       tr("Cannot add the context menu."), tr("Cannot remove the context menu."));
    ApplyDesktopOption(chkAssocHash->isChecked(), Settings.AssocHashFile, mod_Menu::SetHashFileAssoc,
                       tr("Cannot associate hash files."), tr("Cannot remove the association of hash files."));
    // The dialog is accepted even when a desktop option failed.
    accept();
}
