/*
 * Checks how a checked file's verdict is chosen and what the box at the end of a check says.
 * VerdictOf ranks its four flags: missing first, then a failed read, then changed, then not
 * checked, and a file with none of them is Matched. CheckTally counts verdicts and skipped lines.
 * CheckSummaryText turns the tally into a first line followed by six "Caption-> count" lines.
 */
#include "TestSupport.h"
#include "list/CheckSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckSummary, VerdictPutsAFileThatIsGoneOrUnreadableFirst)
{
    struct Case {
        bool missing, failedRead, changed, unchecked;
        CheckVerdict verdict;
    };
    // A file that is both changed and unchecked counts as Changed. A failed read outranks not
    // checked, and missing outranks a failed read.
    const Case cases[] = {
        {false, false, false, false, CheckVerdict::Matched},   {false, false, true, false, CheckVerdict::Changed},
        {false, false, false, true, CheckVerdict::NotChecked}, {false, false, true, true, CheckVerdict::Changed},
        {false, true, false, true, CheckVerdict::Unreadable},  {true, true, false, true, CheckVerdict::Missing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerdictOf(c.missing, c.failedRead, c.changed, c.unchecked), c.verdict)
            << c.missing << c.failedRead << c.changed << c.unchecked;
}

TEST(CheckSummary, TextsOfTheBoxThatEndsACheck)
{
    const auto tallyOf = [](std::initializer_list<CheckVerdict> verdicts, qint64 skipped) {
        CheckTally tally;
        for (CheckVerdict verdict : verdicts)
            tally.Add(verdict);
        tally.skippedLines = skipped;
        return tally;
    };
    using V = CheckVerdict;
    struct Case {
        CheckTally tally;
        bool stopped;
        QString firstLine;
        QString counts; // matched, changed, missing, unreadable, not checked, lines skipped
    };
    // The first line reads "All N files match." when every counted file matched, even if lines
    // were skipped. Otherwise it reads "M of N files match.", which gives "0 of 0" for an empty
    // tally, and it is "Check stopped." when stopped, whatever the counts.
    const Case cases[] = {
        {tallyOf({V::Matched, V::Matched}, 0), false, "All 2 files match.", "2 0 0 0 0 0"},
        {tallyOf({V::Matched, V::Matched}, 3), false, "All 2 files match.", "2 0 0 0 0 3"},
        {tallyOf({V::Matched, V::Changed, V::Missing, V::Unreadable, V::NotChecked, V::NotChecked}, 1), false,
         "1 of 6 files match.", "1 1 1 1 2 1"},
        {tallyOf({}, 4), false, "0 of 0 files match.", "0 0 0 0 0 4"},
        {tallyOf({V::Matched}, 0), true, "Check stopped.", "1 0 0 0 0 0"},
    };
    const char* captions[] = {"Matched", "Changed", "Missing", "Unreadable", "Not Checked", "Lines Skipped"};
    for (const Case& c : cases) {
        QStringList lines{c.firstLine};
        const QStringList counts = c.counts.split(' ');
        // The expected text follows the fixed caption order, with lines joined by newlines and
        // none at the end.
        for (int i = 0; i < 6; ++i)
            lines << QStringLiteral("%1-> %2").arg(captions[i], counts[i]);
        EXPECT_EQ(CheckSummaryText(c.tally, c.stopped), lines.join('\n'));
    }
    // AllMatched is stricter than the first line: a skipped line or an unchecked file makes it
    // false.
    EXPECT_TRUE(tallyOf({V::Matched}, 0).AllMatched());
    EXPECT_FALSE(tallyOf({V::Matched}, 1).AllMatched()) << "a line passed over is no clean check";
    EXPECT_FALSE(tallyOf({V::Matched, V::NotChecked}, 0).AllMatched());
}

} // namespace
