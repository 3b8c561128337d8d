/*
 * Checks that CsvLine joins cells with commas, quoting a cell only when it holds a comma, a quote,
 * an LF or a CR, and doubling each quote inside it.
 */
#include "TestSupport.h"
#include "hashfile/CsvLine.h"

#include <gtest/gtest.h>

TEST(CsvLine, QuotesCellsWithACommaQuoteOrLineBreakAndDoublesQuotes)
{
    const struct {
        QStringList cells;
        const char* line;
    } cases[] = {
        {{"a,b.txt", "D41D", "1,024", "*", ""}, "\"a,b.txt\",D41D,\"1,024\",*,"},
        {{"say \"hi\"", "\""}, "\"say \"\"hi\"\"\",\"\"\"\""},
        {{"two\nlines", "cr\r", "x"}, "\"two\nlines\",\"cr\r\",x"},
        {{"File", "Creation Time", "Write Time"}, "File,Creation Time,Write Time"},
        {{" lead and trail ", "semi;colon", "tab\there"}, " lead and trail ,semi;colon,tab\there"},
        {{"only"}, "only"},
    };
    // Leading and trailing spaces, semicolons and tabs stay unquoted, and an empty last cell
    // leaves a trailing comma.
    for (const auto& c : cases)
        EXPECT_EQ(CsvLine(c.cells), QString::fromUtf8(c.line));
}
