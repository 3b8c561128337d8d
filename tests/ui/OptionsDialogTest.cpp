#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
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

namespace {

// The main window with one listed file, and the desktop folders in a private home.
class OptionsDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.show();
        const int row = Model().AddItem("stale text");
        Model().SetItemTag(row, "/data/lists/a.bin");
        Model().SetSubItem(row, Digest(), "D41D8CD98F00B204E9800998ECF8427E");
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    int Digest() const { return HashList::DigestSubItem(Model(), DigestKind::MD5); }
    bool Written(const QString& name) const { return QFile::exists(dir.Path("data/" + name)); }
    bool WindowOnTop() const { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    TempDir dir;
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
    frm_Set dialog(&window);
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

    dialog.chkFilter->click();
    EXPECT_TRUE(dialog.txtFilter->isEnabled());

    // A hand-edited type out of range shows what the walk does with it.
    Settings.CalcType = 7;
    EXPECT_EQ(frm_Set(&window).cmbType->currentIndex(), 1);
}

TEST_F(OptionsDialogTest, OkWithoutChangesRefreshesNamesOnly)
{
    frm_Set dialog(&window);
    dialog.cmdOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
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
        frm_Set dialog(&window);
        EXPECT_TRUE(dialog.txtFilter->isEnabled());
        dialog.txtFilter->setText("*.tmp");
        dialog.chkFilter->click();
        dialog.cmdOk->click();
    }
    EXPECT_FALSE(Settings.CalcFilter);
    EXPECT_EQ(Settings.FilterType, "*.iso");

    frm_Set dialog(&window);
    dialog.chkFilter->click();
    dialog.txtFilter->setText("*.tmp");
    dialog.cmdOk->click();
    EXPECT_TRUE(Settings.CalcFilter);
    EXPECT_EQ(Settings.FilterType, "*.tmp");
}

TEST_F(OptionsDialogTest, OkAppliesChangesAndRegistersOnlyOnAChange)
{
    {
        frm_Set dialog(&window);
        dialog.chkAlwaysOnTop->click();
        dialog.chkShowFullPath->click();
        dialog.chkLowerHash->click();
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
        frm_Set dialog(&window);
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
    frm_Set dialog(&window);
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

} // namespace
