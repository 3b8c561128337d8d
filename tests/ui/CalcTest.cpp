/*
 * Drives the hash calculator tool through a shown main window. Each fixture test opens the
 * calculator from the Calc menu item, types, pastes or clears text, and reads back the MD5 box
 * (index 0) and the CRC32 box (index 7). Those boxes recompute as soon as the text or the Unicode
 * box changes. Every helper reaches the tool through CalcWindow(), so SetUp's menu trigger must
 * have created it first. A separate layout test opens both the calculator and the comparison tool
 * and checks that each digest caption fits and sits left of any line edit on its row.
 */
#include "TestSupport.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_Calc.h"
#include "ui/tools/frm_Comp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

class CalcTest : public testing::Test {
protected:
    void SetUp() override
    {
        // ResetOptions comes before InitSet so the window is built from the reset options rather
        // than from whatever an earlier test changed.
        ResetOptions();
        window.InitSet();
        window.show();
        window.Menus().mnuCalc->trigger();
        // Aborting SetUp here keeps the tests from ever dereferencing a null CalcWindow() through
        // Calc().
        ASSERT_NE(CalcWindow(), nullptr);
    }
    void TearDown() override
    {
        // A test may already have closed the tool, so it is closed only if CalcWindow() still
        // returns one; processEvents then lets the close finish before the next test builds its
        // window.
        if (CalcWindow())
            CalcWindow()->close();
        QApplication::processEvents();
    }

    // Dereferences without a check, which holds only because SetUp asserted that the window
    // exists.
    frm_Calc& Calc() const { return *CalcWindow(); }
    QString Md5() const { return Calc().txtHash(0).text(); }
    QString Crc() const { return Calc().txtHash(7).text(); }

    frm_Main window;
};

TEST_F(CalcTest, PublishedValuesOfTypedTexts)
{
    struct Case {
        const char* name;
        QString text;
        bool unicode;
        const char* md5;
        const char* crc32;
    } cases[] = {
        {"empty", QString(), false, "D41D8CD98F00B204E9800998ECF8427E", "00000000"},
        {"abc as ANSI", "abc", false, "900150983CD24FB0D6963F7D28E17F72", "352441C2"},
        {"abc as Unicode", "abc", true, "CE1473CF80C6B3FDA8E3DFC006ADC315", "AD957AB0"},
        {"two lines with CR LF", "line1\nline2", false, "133FAF504928B85572D6AAE8FFF988AA", "A51DA4BB"},
        // The digests stop at the first NUL of an ANSI text; CRC32 takes every byte.
        {"NUL first", QString(QChar(0)) + "abc", false, "D41D8CD98F00B204E9800998ECF8427E", "EB2147CC"},
    };
    // The Unicode box is set before the text, so the digests read after setPlainText reflect both;
    // for "abc" the ticked box moves MD5 from 9001… to CE14…, so the same characters are hashed as
    // other bytes.
    for (const Case& c : cases) {
        Calc().chkUnicode().setChecked(c.unicode);
        Calc().txtStr().setPlainText(c.text);
        EXPECT_EQ(Md5(), c.md5) << c.name;
        EXPECT_EQ(Crc(), c.crc32) << c.name;
    }
}

TEST_F(CalcTest, OpensEmptyAndTicksUnicodeRecomputeAtOnce)
{
    EXPECT_EQ(Calc().windowTitle(), "Hash Calculator");
    // With no text, the boxes hold the digests of zero bytes: CRC32 is 00000000.
    EXPECT_EQ(Md5(), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Calc().txtHash(3).text(), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(Crc(), "00000000");
    Calc().txtStr().setPlainText("abc");
    // click() toggles the box and emits its signal, and the CRC is read with no further typing, so
    // ticking alone recomputes it.
    Calc().chkUnicode().click();
    EXPECT_EQ(Crc(), "AD957AB0");
}

TEST_F(CalcTest, LowerHashOptionDoesNotApply)
{
    // The option is turned on after the calculator is already open; the digits stay upper case
    // regardless.
    Settings.LowerHash = true;
    Calc().txtStr().setPlainText("abc");
    EXPECT_EQ(Md5(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(CalcTest, CopyPutsALabelledLineForEveryKind)
{
    Calc().cmdCopy().click();
    const QString copied = QApplication::clipboard()->text();
    const QStringList lines = copied.split("\r\n");
    // Copy writes one "Caption: digest" line per kind, each ended by CR LF, so splitting on CR LF
    // gives DigestKindCount pieces plus one more.
    ASSERT_EQ(lines.size(), DigestKindCount + 1) << qPrintable(copied);
    EXPECT_EQ(lines[0], "MD5: D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(lines[7], "CRC32: 00000000");
    // The later kinds follow, their bytes taken as the message digests take them.
    EXPECT_EQ(lines[IndexOf(DigestKind::SHA3_256)],
              "SHA3-256: A7FFC6F8BF1ED76651C14756A061D662F580FF4DE43B49FA82D80A4B80F8434A");
    EXPECT_EQ(lines[IndexOf(DigestKind::XXH3_128)], "XXH3-128: 99AA06D3014798D86001C324468D497F");
    // The final CR LF leaves that last piece empty.
    EXPECT_TRUE(lines[DigestKindCount].isEmpty());
}

TEST_F(CalcTest, PasteInsertsAtTheCaretAndClearEmpties)
{
    Calc().txtStr().setPlainText("ac");
    QTextCursor cursor = Calc().txtStr().textCursor();
    // Position 1 lies between "a" and "c", so the pasted "b" makes "abc", whose MD5 is then
    // checked.
    cursor.setPosition(1);
    Calc().txtStr().setTextCursor(cursor);
    QApplication::clipboard()->setText("b");
    Calc().cmdPaste().click();
    EXPECT_EQ(Calc().txtStr().toPlainText(), "abc");
    EXPECT_EQ(Md5(), "900150983CD24FB0D6963F7D28E17F72");

    // With an empty clipboard, Paste leaves the text as it was.
    QApplication::clipboard()->clear();
    Calc().cmdPaste().click();
    EXPECT_EQ(Calc().txtStr().toPlainText(), "abc");

    // Clear empties the text, and the CRC follows it back to the empty-input value.
    Calc().cmdClear().click();
    EXPECT_TRUE(Calc().txtStr().toPlainText().isEmpty());
    EXPECT_EQ(Crc(), "00000000");
}

TEST_F(CalcTest, ReopeningKeepsTheTextAndClosingUnloads)
{
    Calc().txtStr().setPlainText("abc");
    Calc().chkUnicode().setChecked(true);
    // Triggering the menu while the tool is open keeps its text and its Unicode tick.
    window.Menus().mnuCalc->trigger();
    EXPECT_EQ(Calc().txtStr().toPlainText(), "abc");
    EXPECT_TRUE(Calc().chkUnicode().isChecked());

    Calc().cmdClose().click();
    // processEvents lets the close complete, so the next trigger shows a tool with empty text and
    // the Unicode box unticked.
    QApplication::processEvents();
    window.Menus().mnuCalc->trigger();
    EXPECT_TRUE(Calc().txtStr().toPlainText().isEmpty());
    EXPECT_FALSE(Calc().chkUnicode().isChecked());
}

} // namespace

// Every caption of a kind shows whole, left of the box of its row; the later
// kinds' captions are wider than the first eight's.
TEST(ToolWindowLayoutTest, CaptionsStayClearOfTheirBoxes)
{
    ResetOptions();
    frm_Main window;
    window.InitSet();
    window.show();
    // Each pair holds the action that opens a tool and a captureless lambda returning that tool's
    // window, so both tools go through the same checks.
    const std::pair<QAction*, QWidget* (*)()> tools[] = {
        {window.Menus().mnuCalc, [] { return static_cast<QWidget*>(CalcWindow()); }},
        {window.Menus().mnuHashComp, [] { return static_cast<QWidget*>(CompareWindow()); }},
    };
    for (const auto& [opens, opened] : tools) {
        opens->trigger();
        QWidget* tool = opened();
        ASSERT_NE(tool, nullptr);
        int captions = 0;
        for (const QLabel* label : tool->findChildren<QLabel*>()) {
            // A label counts as a caption only when its text equals DigestCaption of some kind;
            // every other label is skipped.
            const auto kind = std::find_if(DigestKinds.begin(), DigestKinds.end(), [label](const DigestKindInfo& info) {
                return label->text() == DigestCaption(info);
            });
            if (kind == DigestKinds.end())
                continue;
            ++captions;
            // A width below the size hint would mean the caption is cut off.
            EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->text());
            for (const QLineEdit* box : tool->findChildren<QLineEdit*>()) {
                // A box shares the label's row when the label's vertical centre lies between the
                // box's top and bottom.
                const bool sameRow = box->geometry().top() <= label->geometry().center().y() &&
                                     label->geometry().center().y() <= box->geometry().bottom();
                if (sameRow) {
                    EXPECT_LT(label->geometry().right(), box->x()) << qPrintable(label->text());
                }
            }
        }
        // Exactly one caption must be found per kind.
        EXPECT_EQ(captions, DigestKindCount) << qPrintable(tool->windowTitle());
        tool->close();
        QApplication::processEvents();
    }
}
