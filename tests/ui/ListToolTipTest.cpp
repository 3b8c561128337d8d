/*
 * Exercises the list's tip box, which shows a cell's whole text when the cell cannot show it. Two
 * table-driven tests check the pure helpers: TipNeededFor decides from a cell's rectangle and text
 * width whether a tip is needed, and PlaceTip works out the box's left, top, width and height in
 * twips. The fixture tests then drive a real main window by moving the cursor and sending
 * mouse-move events to the list's viewport. They check when the box appears, where it lands, what
 * text it holds and what hides it.
 */
#include "TestSupport.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_ToolTip.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using mod_ToolTip::PlaceTip;
using mod_ToolTip::TipNeededFor;

TEST(ListToolTip, DecidesWhenACellNeedsTheBox)
{
    // One row of the decision table: the cell's rectangle in viewport pixels, the measured text
    // width, the viewport's client width, and whether a tip is expected.
    struct Case {
        const char* name;
        QRect cell;
        int textWidth;
        int clientWidth;
        bool needed;
    } cases[] = {
        {"fits with room to spare", QRect(0, 0, 200, 18), 100, 600, false},
        {"exactly 12 pixels to spare", QRect(0, 0, 112, 18), 100, 600, false},
        {"less than 12 pixels to spare", QRect(0, 0, 111, 18), 100, 600, true},
        {"wider than the cell", QRect(0, 0, 100, 18), 150, 600, true},
        {"scrolled partly out on the left", QRect(-5, 0, 400, 18), 10, 600, true},
        {"runs past the right edge of the view", QRect(550, 0, 400, 18), 100, 600, true},
    };
    // The cases pin the rule. A tip is needed when the text plus 12 pixels is wider than the cell,
    // so 111 < 100 + 12 needs one. It is also needed when the cell starts left of 0 or ends past
    // the client width (550 + 400 = 950 > 600), even if the text fits.
    for (const Case& c : cases)
        EXPECT_EQ(TipNeededFor(c.cell, c.textWidth, c.clientWidth), c.needed) << c.name;
}

TEST(ListToolTip, FollowsTheCursorOrWraps)
{
    // Each row gives the wanted box width in twips, the cursor's x and the expected placement.
    // keepLeft means the box's left is left as it is, so left is only checked when keepLeft is
    // false.
    struct Case {
        const char* name;
        double box;
        int cursorX;
        bool keepLeft;
        int left;
        int width;
        int height;
    } cases[] = {
        {"follows 240 twips right of the cursor", 1500, 100, false, 1740, 1500, 300},
        {"stops at the right end", 1500, 600, false, 8880 - 1500, 1500, 300},
        {"never left of 60 twips", 1500, -30, false, 60, 1500, 300},
        {"as wide as the room: only the top moves", 8880, 100, true, 0, 8880, 300},
        {"up to twice the room wraps to two lines", 12000, 100, false, 60, 8880, 600},
        {"exactly twice the room is two lines", 17760, 100, false, 60, 8880, 600},
        {"a little over twice takes three", 17800, 100, false, 60, 8880, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The room is 8880 twips, one line is 300 and the top is 4000. The expected lefts fit the
        // cursor x times 15 plus 240 (100 gives 1740), pulled back to 8880 − 1500 when the box
        // would overrun and raised to 60 when below it. A box wider than the room takes the room's
        // width and ceil(box / 8880) lines, so 17760 gives 2 lines (600) and 17800 gives 3 (900).
        const mod_ToolTip::TipPlace place = PlaceTip(8880, c.box, 300, c.cursorX, 4000);
        EXPECT_EQ(place.keepLeft, c.keepLeft);
        if (!c.keepLeft) {
            EXPECT_EQ(place.left, c.left);
        }
        // The top is passed straight through in every case, wrapped or not.
        EXPECT_EQ(place.top, 4000);
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
    }
}

// A window with one short and one long file name, the cursor moved over them.
class ListToolTipWindowTest : public testing::Test {
protected:
    // Rows are added after the window is shown, published, and then pending events are processed,
    // so the view has laid them out before any visualRect is read.
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.resize(800, 500);
        window.show();
        window.lvMain().Model().AddItem("a");
        // At 300 characters this row is wider than the 800-pixel window, so its cell always needs
        // the tip.
        window.lvMain().Model().AddItem(QString(300, QLatin1Char('w')));
        window.lvMain().Model().PublishRows();
        QCoreApplication::processEvents();
    }

    // Moves the cursor to a point of the list's viewport and tells the list.
    void Hover(const QPoint& at)
    {
        QWidget* viewport = window.lvMain().viewport();
        // The real cursor is moved as well as the event sent, because the tests compare
        // QCursor::pos() to learn whether the platform honours setPos.
        QCursor::setPos(viewport->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers the move synchronously, so the box's state can be checked on the very
        // next line.
        QCoreApplication::sendEvent(viewport, &move);
    }
    QPoint CellCentre(int row) const
    {
        // Rows here are 0-based model indexes, and the point is in viewport coordinates, which is
        // what Hover expects.
        return window.lvMain().visualRect(window.lvMain().Model().index(row, 0)).center();
    }
    QTextEdit& Box() const { return window.ListTip().lblTT(); }

    frm_Main window;
};

TEST_F(ListToolTipWindowTest, ShowsTheWholeTextOfATooNarrowCellBelowItsRow)
{
    Hover(CellCentre(0));
    // If setPos had no effect, the cursor-driven checks below would fail for reasons unrelated to
    // the tip, so the test is skipped instead.
    if (QCursor::pos() != window.lvMain().viewport()->mapToGlobal(CellCentre(0)))
        GTEST_SKIP() << "this platform cannot move the cursor";
    EXPECT_TRUE(Box().isHidden()) << "a short text fits";

    Hover(CellCentre(1));
    EXPECT_TRUE(Box().isVisible());
    EXPECT_EQ(Box().toPlainText(), QString(300, QLatin1Char('w')));
    const QRect row = window.lvMain().visualRect(window.lvMain().Model().index(1, 0));
    const int rowBottom = window.mapFromGlobal(window.lvMain().viewport()->mapToGlobal(row.bottomRight())).y();
    // The box's y is in window coordinates: the row's bottom is mapped from viewport to global to
    // window before the 16-pixel gap is added.
    EXPECT_EQ(Box().y(), rowBottom + 16);
    EXPECT_FALSE(Box().hasFocus());
    EXPECT_EQ(Box().focusPolicy(), Qt::NoFocus) << "no caret";

    // Entering the toolbar hides the box and clears the remembered row to -1. Moving back over the
    // same cell must then show the box again rather than treat the cell as unchanged.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window.findChild<QToolBar*>(), &enter);
    EXPECT_TRUE(Box().isHidden()) << "the toolbar hides it";
    EXPECT_EQ(window.ListTip().TipRow(), -1);
    // A one-pixel shift gives a move event at a new point within the same row.
    Hover(CellCentre(1) + QPoint(1, 0));
    EXPECT_TRUE(Box().isVisible()) << "the same cell again is worked out afresh";
}

// Paths wrap at "/" and measure differently in a proportional font: the box
// must hold each whole, on one line when it is narrower than the list, and a
// text wider than the list on as many lines as it wraps to.
TEST_F(ListToolTipWindowTest, TheBoxHoldsItsWholeText)
{
    // A proportional font at 9 points makes the paths measure differently from a fixed-width font.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9);
    window.lvMain().setFont(font);
    const QStringList paths{
        "/home/anna/Projects/2024 Annual Report/drafts/summary-final-version.docx",
        "/media/backup/Photos/2023/Holiday in Lisbon/IMG_20230814_181502.jpg",
        "/usr/share/doc/libqt6widgets6/changelog.Debian.gz",
        "/tmp/tallyfern-e2e.0yTC5E/data/set/b.txt",
        QString(300, QLatin1Char('w')),
    };
    // These rows follow the two from SetUp, so path i sits at model row 2 + i.
    for (const QString& path : paths)
        window.lvMain().Model().AddItem(path);
    window.lvMain().Model().PublishRows();
    QCoreApplication::processEvents();
    // Row 0 holds "a", which fits, so this first hover only checks that the cursor can be moved.
    Hover(CellCentre(0));
    if (QCursor::pos() != window.lvMain().viewport()->mapToGlobal(CellCentre(0)))
        GTEST_SKIP() << "this platform cannot move the cursor";

    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(qPrintable(paths[i].left(40)));
        Hover(CellCentre(2 + i));
        ASSERT_TRUE(Box().isVisible());
        const QTextDocument& shown = *Box().document();
        EXPECT_EQ(shown.toPlainText(), paths[i]);
        // Both size checks compare the laid-out document with the box's viewport: a wider document
        // would clip a line's end, and a taller one would hide a line.
        EXPECT_LE(shown.size().width(), Box().viewport()->width());
        EXPECT_LE(shown.size().height(), Box().viewport()->height()) << "no line cut off below";
        // Only the last path, the 300-character one, is wider than the list.
        const bool widerThanTheList = i == paths.size() - 1;
        if (widerThanTheList) {
            EXPECT_GT(shown.firstBlock().layout()->lineCount(), 1);
        } else {
            EXPECT_EQ(shown.firstBlock().layout()->lineCount(), 1) << "a path that fits stays on one line";
        }
    }
}

} // namespace
