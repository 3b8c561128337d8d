#include "TestSupport.h"
#include "ui/main/frm_Main.h"

#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(MainWindow, ShowsItsCaptionAndAnEmptyList)
{
    frm_Main window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Tallyfern 0.2");
    ASSERT_NE(window.lvMain(), nullptr);
    EXPECT_TRUE(window.lvMain()->isVisible());
    EXPECT_TRUE(!window.lvMain()->model() || window.lvMain()->model()->rowCount() == 0);
}

} // namespace
