#include "TestSupport.h"
#include "list/WalkPattern.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    QString path;
    QString pattern;
    bool matches;
};

TEST(WalkPattern, MatchesTheWholePath)
{
    const Case cases[] = {
        {"/a/b.exe", "*.exe", true},
        {"/a/b.exe", "*.EXE", true},
        {"/A/B.EXE", "*.exe", true},
        {"/a/b.exe.bak", "*.exe", false},
        {"/a/setup.exe", "setup.exe", false},              // a bare name never matches a full path
        {"/a/b/setup.exe", "*/setup.exe", true},           // "*" crosses folders
        {"/a/c.dll", " *.dll", false},                     // pieces are not trimmed
        {"/a/c.dll", "", false},
        {"", "", true},
        {"", "*", true},
        {"/a/b", "/a/b*", true},
        {"/a/b", "*/a/b", true},
        {"/a/b", "/a/b?", false},
        {"/a/file1.txt", "*file?.txt", true},
        {"/a/file12.txt", "*file?.txt", false},
        {"/a/file7.log", "*file#.log", true},
        {"/a/filex.log", "*file#.log", false},
        {"/a/x.bin", "/?/x.bin", true},
        {"/a/x.bin", "??x.bin", false},
        {"/abcabcabd", "*abd", true},                      // the star gives back what the rest needs
        {"/aaa/aaab", "*a*a*b", true},
        {"/aaa/aaa", "*a*a*b", false},
        {"/a/q.txt", "*[pqr].txt", true},
        {"/a/s.txt", "*[pqr].txt", false},
        {"/a/s.txt", "*[!pqr].txt", true},
        {"/a/q.txt", "*[!pqr].txt", false},
        {"/a/m.txt", "*[a-z].txt", true},
        {"/a/M.txt", "*[a-z].txt", true},                  // ranges ignore case too
        {"/a/5.txt", "*[a-z].txt", false},
        {"/a/5.txt", "*[0-35-7].txt", true},
        {"/a/4.txt", "*[0-35-7].txt", false},
        {"/a/-.txt", "*[-a].txt", true},                   // "-" at an end is itself
        {"/a/-.txt", "*[a-].txt", true},
        {"/a/[.txt", "*[[].txt", true},
        {"/a/x].txt", "*x].txt", true},                    // "]" outside a list is itself
        {"/a/x.txt", "*[].txt", false},                    // an empty list holds no character
        {"/a/x.txt", "*[!].txt", true},
        {"/a/#.txt", "*[#].txt", true},                    // inside a list "#" is itself
        {"/a/1.txt", "*[#].txt", false},
        {QStringLiteral("/文档/报告.TXT"), "*/??.txt", true},
        {QStringLiteral("/a/😀.png"), "/a/?.png", true},     // one character outside the BMP
        {QStringLiteral("/a/ÄÖ.txt"), QStringLiteral("*/äö.txt"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalkPatternMatches(c.path, c.pattern), c.matches)
            << c.path.toStdString() << " against " << c.pattern.toStdString();
}

TEST(WalkPattern, UnreadablePatternsMatchEverything)
{
    for (const QString pattern : {"*[abc.txt", "[", "*.exe[!", "*[z-a].txt"})
        EXPECT_TRUE(WalkPatternMatches("/a/b.exe", pattern)) << pattern.toStdString();
}

} // namespace
