/*
 * Checks the About box and the About and Update commands of the main window. The fixture resets
 * options and runs InitSet on a main window. It also replaces message boxes with an answerer that
 * counts them and answers OK. TearDown clears both that answerer and any web-page opener a test
 * installs.
 */
#include "TestSupport.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WebPage.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_About.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class AboutTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        platform::SetMessageAnswerer([this](const platform::ShownMessage&) {
            ++messages;
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        platform::SetMessageAnswerer(nullptr);
        platform::SetWebPageOpener(nullptr);
    }

    frm_Main window;
    int messages = 0;
};

TEST_F(AboutTest, ShowsVersionDateMakerAndContactCentred)
{
    frm_About box(&window);
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.lblVer().text(), "Version 0.2.0");
    EXPECT_EQ(box.lblDate().text(), "2013.09");
    EXPECT_FALSE(box.lblCR().text().isEmpty());
    EXPECT_FALSE(box.Label1().text().isEmpty());
    EXPECT_FALSE(box.lblURL().text().isEmpty());
    EXPECT_EQ(box.lblURL().cursor().shape(), Qt::PointingHandCursor);
    // The maker's line is sized to its text and centred in the frame.
    EXPECT_EQ(box.lblCR().width(), box.lblCR().sizeHint().width());
    // x * 2 + width - frameWidth is zero when the left and right margins match; one pixel of
    // rounding is allowed.
    EXPECT_LE(std::abs(box.lblCR().x() * 2 + box.lblCR().width() - box.Frame1().width()), 1);
    EXPECT_LE(std::abs(box.cmdOk().x() * 2 + box.cmdOk().width() - box.width()), 1);
    EXPECT_TRUE(box.cmdOk().isDefault());
}

TEST_F(AboutTest, JoinsTheTopmostBandOnlyWithTheOption)
{
    for (bool onTop : {false, true}) {
        Settings.AlwaysOnTop = onTop;
        frm_About box(&window);
        EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop) << onTop;
    }
}

TEST_F(AboutTest, AboutCommandIsModalAndEnterClosesIt)
{
    window.show();
    bool wasModal = false;
    // The zero-delay timer fires inside the modal loop that the menu command starts. It finds the
    // box as the active modal widget and sends Return, which the default OK button answers, so
    // trigger returns with no modal widget left.
    QTimer::singleShot(0, [&wasModal] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        wasModal = box->windowTitle() == "About";
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    });
    window.Menus().mnuAbout->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutTest, UpdateOpensTheSearchPageAndIgnoresFailure)
{
    QList<QUrl> opened;
    // The opener reports failure, yet the command must call it exactly once and show no message.
    platform::SetWebPageOpener([&opened](const QUrl& address) {
        opened << address;
        return false;
    });
    window.Menus().mnuUpdate->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), "http");
    EXPECT_EQ(opened[0].path(), "/search.aspx");
    EXPECT_EQ(opened[0].query(), "keyword=Tallyfern&sType=all");
    EXPECT_EQ(messages, 0);
}

} // namespace
