#include "TestSupport.h"
#include "list/mod_GetPath.h"
#include "platform/posix/mod_Main.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

QString Repeat(const QString& text, int times) { return text.repeated(times); }

struct Case {
    QString input;
    int budget;
    QString expected;
};

TEST(ShortenName, DescribedExamples)
{
    const Case cases[] = {
        {"averyveryverylongname.txt", 20, "averyveryve...me.txt"},
        {"ab.cdefghijklmnopqrstuvwxyz", 20, "ab.cdefghijklmn...yz"},
        {"abcdefghij.verylongextensionxxxxxxxxx", 20, "ab...ij.verylon...xx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mod_GetPath::ShortenName(c.input, c.budget), c.expected) << c.input.toStdString();
}

TEST(ShortenName, OtherBranches)
{
    const Case cases[] = {
        {"short.txt", 20, "short.txt"},
        {"exactly-twenty-1.txt", 20, "exactly-twenty-1.txt"},
        {"averyveryverylongname.txt", 14, "averyveryveryl"},     // below 15: the first columns
        {"abcdefghijklmnopqrstuvwxyz", 20, "abcdefghijklmno...yz"}, // no dot
        {".abcdefghijklmnopqrstuvwxyz", 20, ".abcdefghijklmn...yz"}, // dot at column 1
        // Twelve wide characters before ".txt": 11 columns leave room for five of them.
        {Repeat(QStringLiteral("中"), 12) + ".txt", 20, Repeat(QStringLiteral("中"), 5) + "...中.txt"},
        // Below 15, the wide character split by the cut at column 13 is left out.
        {"ab" + Repeat(QStringLiteral("文"), 12), 13, "ab" + Repeat(QStringLiteral("文"), 5)},
    };
    for (const Case& c : cases) {
        const QString answer = mod_GetPath::ShortenName(c.input, c.budget);
        EXPECT_EQ(answer, c.expected) << c.input.toStdString();
        EXPECT_LE(mod_Main::AnsiByteLength(answer), c.budget) << c.input.toStdString();
    }
}

TEST(ShortenPath, EachBranch)
{
    const QString programFiles =
        "/Program Files/Common Files/Some Vendor/Shared/Component/Subfolder/library-file.dll";
    const QString hosts = "/Windows/System32/drivers/etc/hosts";
    const QString music = "/Music/Albums/Some Artist - Some Album (Deluxe Edition)/01 - Opening Track.flac";
    const QString fits80 = "/" + Repeat("f", 79);
    const Case cases[] = {
        {"/short/path.txt", 80, "/short/path.txt"},
        {fits80, 80, fits80},
        {fits80 + "f", 80, "/" + Repeat("f", 74) + "...ff"}, // one over: a lone name without a dot
        {hosts, 17, "/Windows/System32"},                             // below 18: the first columns
        {programFiles, 80, "/.../Common Files/Some Vendor/Shared/Component/Subfolder/library-file.dll"},
        {hosts, 20, "/.../etc/hosts"},
        {music, 40, "/.../01 - Opening Track.flac"},
        {"//server/share/a-long-folder-name/another-folder/file.txt", 30, "/.../another-folder/file.txt"},
        // A lone name under the root gets the budget less the root.
        {"/" + Repeat("y", 90) + ".txt", 80, "/" + Repeat("y", 70) + "...yy.txt"},
        {"/" + Repeat("n", 100), 80, "/" + Repeat("n", 74) + "...nn"},
        // A last name too long by itself gets the budget less root, "..." and "/".
        {"/a/" + Repeat("x", 90) + ".txt", 80, "/.../" + Repeat("x", 66) + "...xx.txt"},
        // A root of three columns gives the answers of a drive root.
        {"C:/Windows/System32/drivers/etc/hosts", 20, "C:/.../etc/hosts"},
        {"C:/" + Repeat("y", 90) + ".txt", 80, "C:/" + Repeat("y", 68) + "...yy.txt"},
        {"C:/a/" + Repeat("x", 90) + ".txt", 80, "C:/.../" + Repeat("x", 64) + "...xx.txt"},
        // Wide folder names count two columns each.
        {QStringLiteral("/资料/照片/二零二三年/夏天/海边.jpg"), 20, QStringLiteral("/.../夏天/海边.jpg")},
        {QStringLiteral("/中文中文中文中文中文"), 4, QStringLiteral("/中")},
        // Without any "/" the whole text is a name.
        {"relative-" + Repeat("r", 30), 20, "relative-rrrrrr...rr"},
        // A first folder too wide to keep is cut with the rest as one name.
        {"a-first-folder-wider-than-the-budget/x/name.txt", 20, "a-first-fol...me.txt"},
    };
    for (const Case& c : cases) {
        const QString answer = mod_GetPath::ShortenPath(c.input, c.budget);
        EXPECT_EQ(answer, c.expected) << c.input.toStdString() << " in " << c.budget;
        EXPECT_LE(mod_Main::AnsiByteLength(answer), c.budget) << c.input.toStdString();
    }
}

TEST(ShortenPath, ThousandsOfFoldersCostNoMoreThanTheirLength)
{
    // The status bar shortens the file in work twice a second; 2,700 folders
    // once took over a second each time.
    QString deep;
    for (int level = 0; level < 2700; ++level)
        deep += "/d";
    deep += "/f.bin";
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(mod_GetPath::ShortenPath(deep, 80), "/..." + Repeat("/d", 35) + "/f.bin");
    EXPECT_LT(timer.elapsed(), 200);
}

TEST(WidthHelpers, CutsKeepWholeCharacters)
{
    const QString mixed = QStringLiteral("a中b😀c"); // columns: a 1, 中 2-3, b 4, 😀 5-6, c 7
    EXPECT_EQ(mod_GetPath::AnsiLeftB(mixed, 2), "a");
    EXPECT_EQ(mod_GetPath::AnsiLeftB(mixed, 3), QStringLiteral("a中"));
    EXPECT_EQ(mod_GetPath::AnsiLeftB(mixed, 99), mixed);
    EXPECT_EQ(mod_GetPath::AnsiLeftB(mixed, -1), "");
    EXPECT_EQ(mod_GetPath::AnsiRightB(mixed, 2), "c");
    EXPECT_EQ(mod_GetPath::AnsiRightB(mixed, 3), QStringLiteral("😀c"));
    EXPECT_EQ(mod_GetPath::AnsiMidB(mixed, 3), QStringLiteral("b😀c"));
    EXPECT_EQ(mod_GetPath::AnsiMidB(mixed, 4), QStringLiteral("b😀c"));
    EXPECT_EQ(mod_GetPath::AnsiMidB(mixed, 8), "");

    const QString path = QStringLiteral("中/a/b");
    EXPECT_EQ(mod_GetPath::AnsiInStrB(path, "/", 1), 3);
    EXPECT_EQ(mod_GetPath::AnsiInStrB(path, "/", 4), 5);
    EXPECT_EQ(mod_GetPath::AnsiInStrB(path, "/", 6), 0);
    EXPECT_EQ(mod_GetPath::AnsiInStrRevB(path, "/"), 5);
    EXPECT_EQ(mod_GetPath::AnsiInStrRevB(path, "."), 0);
}

} // namespace
