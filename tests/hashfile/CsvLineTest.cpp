#include "TestSupport.h"
#include "hashfile/CsvLine.h"

#include <gtest/gtest.h>

TEST(CsvLine, QuotesOnlyCellsWithACommaAndEscapesNothing)
{
    EXPECT_EQ(CsvLine({"a,b.txt", "D41D", "1,024", "say \"hi\"", "*", ""}, true),
              "\"a,b.txt\",D41D,\"1,024\",say \"hi\",*,");
    EXPECT_EQ(CsvLine({"File", "Creation Time", "A,B"}, false), "File,Creation Time,A,B") << "headers are never quoted";
    EXPECT_EQ(CsvLine({"only"}, true), "only");
}
