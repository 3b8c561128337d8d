/*
 * Tests the Options dialog frm_Set: that it loads the current settings, and that OK stores changed
 * boxes in Settings and reports an OptionChanges for the main window to apply. It also checks that
 * Cancel changes and reports nothing. Ticking the context-menu or hash-association box writes
 * desktop files under a private home, but only when that box changed. Modal runs are driven by
 * zero-delay timers that act inside the dialog's own event loop.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "settings/Settings.h"
#include "ui/settings/frm_Set.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The dialog as the Options command opens it: the main window applies what it reports.
struct OptionsOf : frm_Set {
    // Each change report the dialog emits goes to ApplyOptions of the given window.
    explicit OptionsOf(frm_Main& main) : frm_Set(&main)
    {
        connect(this, &frm_Set::OptionsApplied, &main, &frm_Main::ApplyOptions);
    }
};

// The main window with one listed file, and the desktop folders in a private home.
class OptionsDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.show();
        // The stale text, the full-path tag and the upper-case digest let each test see whether OK
        // refreshed the name, switched to the full path or changed the digest's case.
        const int row = Model().AddItem("stale text");
        Model().SetItemTag(row, "/data/lists/a.bin");
        Model().SetSubItem(row, Digest(), "D41D8CD98F00B204E9800998ECF8427E");
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    int Digest() const { return HashList::DigestSubItem(Model(), DigestKind::MD5); }
    // Desktop files are looked for under the private home's data folder.
    bool Written(const QString& name) const { return QFile::exists(dir.Path("data/" + name)); }
    bool WindowOnTop() const { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    TempDir dir;
    // Declared after dir and before window, so the private home exists before the window is built.
    PrivateHome home{dir};
    frm_Main window;
};

TEST_F(OptionsDialogTest, LoadShowsTheSettings)
{
    Settings.LowerHash = true;
    Settings.FilterFile = true;
    Settings.CalcType = 1;
    Settings.RemoveDir = "tmp";
    Settings.AssocHashFile = true;
    OptionsOf dialog(window);
    EXPECT_EQ(dialog.windowTitle(), "Option");
    EXPECT_FALSE(dialog.chkAlwaysOnTop->isChecked());
    EXPECT_TRUE(dialog.chkLowerHash->isChecked());
    EXPECT_FALSE(dialog.chkShowFullPath->isChecked());
    EXPECT_TRUE(dialog.chkFilterFile->isChecked());
    EXPECT_EQ(dialog.cmbType->currentText(), "Current Directory");
    EXPECT_FALSE(dialog.chkFilter->isChecked());
    EXPECT_FALSE(dialog.txtFilter->isEnabled());
    EXPECT_EQ(dialog.txtFilter->text(), Settings.FilterType);
    EXPECT_EQ(dialog.txtRemoveDir->text(), "tmp");
    EXPECT_EQ(dialog.txtRemoveDir->maxLength(), 260);
    EXPECT_FALSE(dialog.chkAddMenu->isChecked());
    EXPECT_TRUE(dialog.chkAssocHash->isChecked());
    EXPECT_TRUE(dialog.cmdOk->isDefault());
    EXPECT_EQ(dialog.cmdOk->geometry(), QRect(128, 296, 69, 21));
    EXPECT_EQ(dialog.chkAddMenu->font().family(), "Tahoma");
    EXPECT_EQ(dialog.chkAddMenu->font().pointSizeF(), 8);

    // Ticking the filter box enables its pattern field at once.
    dialog.chkFilter->click();
    EXPECT_TRUE(dialog.txtFilter->isEnabled());

    // A hand-edited type out of range shows what the walk does with it.
    Settings.CalcType = 7;
    // A fresh dialog reads Settings when it is built; with CalcType 7 the combo ends on index 1.
    EXPECT_EQ(frm_Set(&window).cmbType->currentIndex(), 1);
}

TEST_F(OptionsDialogTest, OkWithoutChangesRefreshesNamesOnly)
{
    OptionsOf dialog(window);
    dialog.cmdOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK with no change still replaces the stale text with the file name. It leaves the digest's
    // case alone and creates neither the data folder nor the config folder.
    EXPECT_EQ(Model().ItemText(1), "a.bin");
    EXPECT_EQ(Model().SubItem(1, Digest()), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_FALSE(QDir(dir.Path("data")).exists());
    EXPECT_FALSE(QDir(dir.Path("config")).exists());
}

TEST_F(OptionsDialogTest, UntickedFilterKeepsItsPatterns)
{
    Settings.CalcFilter = true;
    Settings.FilterType = "*.iso";
    {
        OptionsOf dialog(window);
        EXPECT_TRUE(dialog.txtFilter->isEnabled());
        // Text typed while the filter is on is dropped when the box is then unticked, and the
        // stored patterns stay as they were.
        dialog.txtFilter->setText("*.tmp");
        dialog.chkFilter->click();
        dialog.cmdOk->click();
    }
    EXPECT_FALSE(Settings.CalcFilter);
    EXPECT_EQ(Settings.FilterType, "*.iso");

    OptionsOf dialog(window);
    // Ticked first and then typed, the new pattern is saved.
    dialog.chkFilter->click();
    dialog.txtFilter->setText("*.tmp");
    dialog.cmdOk->click();
    EXPECT_TRUE(Settings.CalcFilter);
    EXPECT_EQ(Settings.FilterType, "*.tmp");
}

TEST_F(OptionsDialogTest, OkAppliesChangesAndRegistersOnlyOnAChange)
{
    {
        OptionsOf dialog(window);
        dialog.chkAlwaysOnTop->click();
        dialog.chkShowFullPath->click();
        dialog.chkLowerHash->click();
        // Ticking Add Menu writes the context-menu file. The association file is not written
        // because its box was not changed.
        dialog.chkAddMenu->click();
        dialog.cmbType->setCurrentIndex(1);
        dialog.txtRemoveDir->setText("cache");
        dialog.cmdOk->click();
    }
    EXPECT_TRUE(Settings.AlwaysOnTop && Settings.ShowFullPath && Settings.LowerHash && Settings.ContextMenu);
    EXPECT_EQ(Settings.CalcType, 1);
    EXPECT_EQ(Settings.RemoveDir, "cache");
    EXPECT_TRUE(WindowOnTop());
    EXPECT_EQ(Model().ItemText(1), "/data/lists/a.bin");
    EXPECT_EQ(Model().SubItem(1, Digest()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(window.Menus().mnuShowFullPath->isChecked());
    EXPECT_TRUE(window.ToolbarButton(10)->isChecked());
    EXPECT_TRUE(Written("kio/servicemenus/tallyfern.desktop"));
    EXPECT_FALSE(Written("mime/packages/tallyfern-hash.xml"));

    // With the box still ticked, OK writes nothing again.
    QFile::remove(dir.Path("data/kio/servicemenus/tallyfern.desktop"));
    {
        // The file was removed but its box stays ticked, so OK does not write it again. Only the
        // association box changed, so only that file appears.
        OptionsOf dialog(window);
        dialog.chkAlwaysOnTop->click();
        dialog.chkShowFullPath->click();
        dialog.chkAssocHash->click();
        dialog.cmdOk->click();
    }
    EXPECT_FALSE(Written("kio/servicemenus/tallyfern.desktop"));
    EXPECT_TRUE(Written("mime/packages/tallyfern-hash.xml"));
    EXPECT_FALSE(WindowOnTop());
    EXPECT_EQ(Model().ItemText(1), "a.bin");
    EXPECT_FALSE(window.Menus().mnuShowFullPath->isChecked());
    EXPECT_FALSE(window.ToolbarButton(10)->isChecked());
}

TEST_F(OptionsDialogTest, CancelChangesNothing)
{
    OptionsOf dialog(window);
    // Every box is flipped and the remove-folder text changed before Cancel; none of it reaches
    // Settings, the row text or the disk.
    for (QCheckBox* box : {dialog.chkAlwaysOnTop, dialog.chkShowFullPath, dialog.chkLowerHash, dialog.chkFilterFile,
                           dialog.chkFilter, dialog.chkAddMenu, dialog.chkAssocHash})
        box->click();
    dialog.txtRemoveDir->setText("x");
    dialog.cmdCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(Settings.AlwaysOnTop || Settings.ShowFullPath || Settings.LowerHash || Settings.FilterFile
                 || Settings.CalcFilter || Settings.ContextMenu || Settings.AssocHashFile);
    EXPECT_EQ(Settings.RemoveDir, "");
    EXPECT_EQ(Model().ItemText(1), "stale text");
    EXPECT_FALSE(QDir(dir.Path("data")).exists());
}

TEST_F(OptionsDialogTest, MenuItemAndButton15ShowTheDialog)
{
    for (QAction* command : {window.Menus().mnuSet, window.ToolbarButton(15)}) {
        QString shown;
        // The single shot runs once the dialog's modal loop is going, then cancels the dialog so
        // that trigger returns.
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<frm_Set*>(QApplication::activeModalWidget())) {
                shown = dialog->windowTitle();
                dialog->cmdCancel->click();
            }
        });
        command->trigger();
        EXPECT_EQ(shown, "Option");
    }
}

// Opens Options by its menu item, makes one change and presses OK; gives what
// the dialog reported, nothing when it did not report.
std::optional<OptionChanges> OkThroughTheMenu(frm_Main& window, void (*change)(frm_Set&))
{
    // Stays empty if no modal frm_Set was found or the dialog never emitted OptionsApplied.
    std::optional<OptionChanges> reported;
    QTimer::singleShot(0, [&reported, change] {
        auto* dialog = qobject_cast<frm_Set*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Connected here because the dialog exists only while trigger runs its modal loop.
        QObject::connect(dialog, &frm_Set::OptionsApplied,
                         [&reported](const OptionChanges& changed) { reported = changed; });
        change(*dialog);
        dialog->cmdOk->click();
    });
    window.Menus().mnuSet->trigger();
    return reported;
}

TEST_F(OptionsDialogTest, OkReportsExactlyWhatChangedAndTheWindowFollows)
{
    struct Case {
        const char* name;
        void (*change)(frm_Set&);
        // Only AlwaysOnTop, ShowFullPath and LowerHash are compared, so a FilterFile or walk-type
        // change must report none of the three.
        OptionChanges reported;
    } cases[] = {
        {"nothing", [](frm_Set&) {}, {}},
        {"Always On Top", [](frm_Set& d) { d.chkAlwaysOnTop->click(); }, {.AlwaysOnTop = true}},
        {"Show Full Path", [](frm_Set& d) { d.chkShowFullPath->click(); }, {.ShowFullPath = true}},
        {"Lower Hash", [](frm_Set& d) { d.chkLowerHash->click(); }, {.LowerHash = true}},
        {"an option the window does not show", [](frm_Set& d) { d.chkFilterFile->click(); }, {}},
        {"the walk's type", [](frm_Set& d) { d.cmbType->setCurrentIndex(1 - d.cmbType->currentIndex()); }, {}},
    };
    for (const Case& c : cases) {
        // Changed, then changed back: each OK reports the same change, and the
        // window shows the option's new state each time.
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? ", changed" : ", changed back"));
            const std::optional<OptionChanges> reported = OkThroughTheMenu(window, c.change);
            ASSERT_TRUE(reported.has_value());
            EXPECT_EQ(reported->AlwaysOnTop, c.reported.AlwaysOnTop);
            EXPECT_EQ(reported->ShowFullPath, c.reported.ShowFullPath);
            EXPECT_EQ(reported->LowerHash, c.reported.LowerHash);

            // The window shows an option's new state only in the pass that turned it on, and only
            // for the option the case changed.
            EXPECT_EQ(WindowOnTop(), on && c.reported.AlwaysOnTop);
            const bool fullPath = on && c.reported.ShowFullPath;
            EXPECT_EQ(Settings.ShowFullPath, fullPath);
            EXPECT_EQ(window.Menus().mnuShowFullPath->isChecked(), fullPath);
            EXPECT_EQ(window.ToolbarButton(10)->isChecked(), fullPath);
            EXPECT_EQ(Model().ItemText(1), fullPath ? "/data/lists/a.bin" : "a.bin");
            EXPECT_EQ(Model().SubItem(1, Digest()), on && c.reported.LowerHash ? "d41d8cd98f00b204e9800998ecf8427e"
                                                                               : "D41D8CD98F00B204E9800998ECF8427E");
        }
    }
}

TEST_F(OptionsDialogTest, CancelReportsNothing)
{
    OptionsOf dialog(window);
    bool reported = false;
    // Cancel must not emit OptionsApplied, and the window's menu item stays unchecked.
    QObject::connect(&dialog, &frm_Set::OptionsApplied, [&reported] { reported = true; });
    dialog.chkShowFullPath->click();
    dialog.cmdCancel->click();
    EXPECT_FALSE(reported);
    EXPECT_FALSE(window.Menus().mnuShowFullPath->isChecked());
}

// A desktop file that cannot be written is told in a box that names it and the
// reason, for each request; the flags still follow the boxes, so that unticking
// later removes whatever was written.
TEST_F(OptionsDialogTest, AFailedWriteIsToldAndTheFlagsFollowTheBoxes)
{
    // A plain file named data makes every path under it fail with "Not a directory".
    dir.Write("data", "a file, not a folder");
    QList<platform::ShownMessage> shown;
    // Messages are collected instead of shown, and the answerer is cleared after the dialog
    // closes.
    platform::SetMessageAnswerer([&](const platform::ShownMessage& message) {
        shown << message;
        return QMessageBox::Ok;
    });
    {
        // A bare frm_Set is enough here, because the test checks the messages and Settings rather
        // than the window.
        frm_Set dialog(&window);
        dialog.chkAddMenu->click();
        dialog.chkAssocHash->click();
        dialog.cmdOk->click();
    }
    platform::SetMessageAnswerer({});
    EXPECT_TRUE(Settings.ContextMenu && Settings.AssocHashFile);
    // There is one message per request, each listing every file that failed with its reason.
    ASSERT_EQ(shown.size(), 2);
    const QString data = dir.Path("data/");
    EXPECT_EQ(shown[0].text, "Cannot add the context menu.\n" + data
                                 + "kio/servicemenus/tallyfern.desktop: Not a directory\n" + data
                                 + "nautilus/scripts/Tallyfern: Not a directory\n" + data
                                 + "nemo/actions/tallyfern.nemo_action: Not a directory");
    EXPECT_EQ(shown[1].text, "Cannot associate hash files.\n" + data
                                 + "mime/packages/tallyfern-hash.xml: Not a directory\n" + data
                                 + "applications/tallyfern-hash.desktop: Not a directory");
    EXPECT_EQ(shown[1].caption, "Tallyfern");
}

} // namespace
