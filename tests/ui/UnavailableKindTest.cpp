#include "TestSupport.h"
#include "digest/Hasher.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"
#include "settings/mod_Config.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// In a process without OpenSSL's legacy provider, with MD5 and MD4 selected in
// Set.ini: the Hash menu's MD4 item is disabled with the reason as its tips,
// the selection stays, and a file's MD4 cell is "*" with the reason in the
// result while its MD5 is computed.
int WindowChecksWithoutLegacyProvider()
{
    const NoLegacyProvider noLegacy;
    const TempDir dir;
    ChildChecks checks;
    mod_Config::LoadSettingsFrom(dir.Write("Set.ini", "[Hash]\r\nMD5=1\r\nMD4=1\r\n"), QSizeF(19200, 14400));
    const QString reason = UnavailableReason(DigestKind::MD4);
    checks.Check(!reason.isEmpty(), "MD4 is unavailable");

    frm_Main window;
    window.InitSet();
    QAction* md4 = window.Menus().mnuHashType[InfoOf(DigestKind::MD4).selectionIndex];
    checks.Check(!md4->isEnabled(), "the MD4 item is disabled");
    checks.Check(md4->toolTip() == reason, "its tooltip gives the reason: " + md4->toolTip());
    checks.Check(md4->statusTip() == reason, "its status tip gives the reason: " + md4->statusTip());
    checks.Check(window.Menus().mnuHash->toolTipsVisible(), "the Hash menu shows its tooltips");
    QAction* md5 = window.Menus().mnuHashType[InfoOf(DigestKind::MD5).selectionIndex];
    checks.Check(md5->isEnabled(), "the MD5 item is enabled");
    // Where a person sees it: the tooltip over the open menu's item. (Qt's
    // styles do not make a disabled item current, so its status tip shows
    // only under a style that does.)
    QMenu* menu = window.Menus().mnuHash;
    window.show();
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    const QPoint at = menu->actionGeometry(md4).center();
    QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QCoreApplication::sendEvent(menu, &help);
    checks.Check(QToolTip::text() == reason, "the tooltip shown: " + QToolTip::text());
    menu->hide();
    md4->trigger();
    checks.Check(md4->isChecked() && DigestSelection[InfoOf(DigestKind::MD4).selectionIndex],
                 "the selection Set.ini carries stays");

    window.AddHash_File(dir.Write("abc", "abc"));
    const HashListModel& model = window.lvMain().Model();
    const auto cell = [&](int subItem) { return model.ItemCount() == 1 ? model.SubItem(1, subItem) : QString(); };
    checks.Check(cell(HashList::DigestSubItem(model, DigestKind::MD5)) == "900150983CD24FB0D6963F7D28E17F72",
                 "the MD5 cell");
    checks.Check(cell(HashList::DigestSubItem(model, DigestKind::MD4)) == "*", "the MD4 cell is \"*\"");
    checks.Check(cell(HashList::ResultSubItem(model)) == "MD4: " + reason,
                 "the result names MD4 and why: " + cell(HashList::ResultSubItem(model)));
    ResetOptions();
    return checks.Failed();
}

TEST(UnavailableKindTest, TheHashMenuShowsMd4UnavailableWithTheReason)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(WindowChecksWithoutLegacyProvider()), testing::ExitedWithCode(0), "");
}

TEST(UnavailableKindTest, WithTheLegacyProviderMd4CanBeChosen)
{
    ResetOptions();
    frm_Main window;
    window.InitSet();
    QAction* md4 = window.Menus().mnuHashType[InfoOf(DigestKind::MD4).selectionIndex];
    EXPECT_TRUE(md4->isEnabled());
    EXPECT_EQ(md4->statusTip(), "");
}

} // namespace
