#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "settings/Settings.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The local time of a moment as `date` writes it, in the zone set for the test.
QString DateText(qint64 utcSeconds)
{
    QProcess date;
    date.start("date", {"-d", "@" + QString::number(utcSeconds), "+%Y-%m-%d %H:%M:%S"});
    date.waitForFinished();
    return QString::fromUtf8(date.readAllStandardOutput()).trimmed();
}

// Every kind of digest, the size, both times and the result, in a zone with
// summer time, so that a time shows its own date's offset.
class CompactRowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        DigestSelection = {};
        for (const DigestKindInfo& kind : DigestKinds)
            DigestSelection[kind.selectionIndex] = true;
        HashList::InitLVColumn(model);
    }
    void TearDown() override
    {
        DigestSelection = m_savedSelection;
    }

    int Sub(DigestKind kind) const { return HashList::DigestSubItem(model, kind); }

    HashListModel model;

private:
    TimeZone m_zone{"Europe/Berlin"};
    DigestSelectionFlags m_savedSelection = DigestSelection;
};

TEST_F(CompactRowsTest, DigestCellsGiveBackTheTextTheyWereGiven)
{
    const QString md5 = "900150983CD24FB0D6963F7D28E17F72";
    const QString sha512 = "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                           "2192992A274FC1A836BA3C23A3FEEF44F2A8E2BA24B40D07DC3FD40E7F3DF60D";
    struct Case {
        DigestKind kind;
        QString text;
    };
    const Case cases[] = {
        {DigestKind::MD5, md5},
        {DigestKind::MD5, md5.toLower()},
        {DigestKind::MD5, QString(32, u'0')}, // no letters: either case reads the same
        {DigestKind::SHA512, sha512},
        {DigestKind::SHA512, sha512.toLower()},
        {DigestKind::CRC32, "352441C2"},
        {DigestKind::CRC32, "0badcafe"},
        // Texts that are no digest of the column's kind stay as they were.
        {DigestKind::MD5, "900150983cd24fb0D6963F7D28E17F72"},
        {DigestKind::MD5, md5.left(31)},
        {DigestKind::MD5, md5 + "0"},
        {DigestKind::CRC32, "352441G2"},
        {DigestKind::SHA1, "*"},
        {DigestKind::SHA1, ""},
        {DigestKind::SHA256, "Not Checked"},
    };
    for (const Case& c : cases) {
        const int row = model.AddItem("a", "/d/a");
        model.SetSubItem(row, Sub(c.kind), c.text);
        EXPECT_EQ(model.SubItem(row, Sub(c.kind)), c.text);
        EXPECT_EQ(model.IsUnavailable(row, Sub(c.kind)), c.text == "*") << c.text.toStdString();
        EXPECT_EQ(model.IsEmpty(row, Sub(c.kind)), c.text.isEmpty()) << c.text.toStdString();
    }

    // Lower Hash switches the digests, and only them, to one case and back.
    const int row = model.AddItem("a", "/d/a");
    model.SetSubItem(row, Sub(DigestKind::MD5), md5);
    model.SetSubItem(row, Sub(DigestKind::CRC32), "0badcafe");
    model.SetSubItem(row, HashList::ResultSubItem(model), "Input/output error");
    HashList::ChangeHashFormat(model, true);
    EXPECT_EQ(model.SubItem(row, Sub(DigestKind::MD5)), md5.toLower());
    EXPECT_EQ(model.SubItem(row, Sub(DigestKind::CRC32)), "0badcafe");
    HashList::ChangeHashFormat(model, false);
    EXPECT_EQ(model.SubItem(row, Sub(DigestKind::MD5)), md5);
    EXPECT_EQ(model.SubItem(row, Sub(DigestKind::CRC32)), "0BADCAFE");
    EXPECT_EQ(model.SubItem(row, HashList::ResultSubItem(model)), "Input/output error");
}

TEST_F(CompactRowsTest, SizesAndTimesAreMadeAsDescribed)
{
    // 2013-09-15 06:07:08 and 2013-01-15 06:07:08 UTC: summer and winter time in Berlin.
    const qint64 summer = 1379225228;
    const qint64 winter = 1358230028;
    struct Case {
        std::optional<qint64> size;
        QString sizeText;
        std::optional<qint64> time;
        QString timeText;
    };
    const Case cases[] = {
        {0, "0", summer, "2013-09-15 08:07:08"},
        {999, "999", winter, "2013-01-15 07:07:08"},
        {1024, "1,024", 0, "1970-01-01 01:00:00"},
        {1234567, "1,234,567", -1, "1970-01-01 00:59:59"},
        {qint64(5) << 30, "5,368,709,120", std::nullopt, "*"},
        {std::nullopt, "*", summer + 1, DateText(summer + 1)},
    };
    const int sizeColumn = HashList::SizeSubItem(model);
    const int writeColumn = HashList::WriteTimeSubItem(model);
    for (const Case& c : cases) {
        const int row = model.AddItem("a", "/d/a");
        model.SetCount(row, sizeColumn, c.size);
        model.SetTime(row, writeColumn, c.time);
        EXPECT_EQ(model.SubItem(row, sizeColumn), c.sizeText);
        EXPECT_EQ(model.SubItem(row, writeColumn), c.timeText);
        if (c.time) {
            EXPECT_EQ(model.SubItem(row, writeColumn), DateText(*c.time)) << "as date writes it";
        }
        EXPECT_EQ(model.IsUnavailable(row, sizeColumn), !c.size);
        // What a view shows is the same text.
        model.PublishRows();
        EXPECT_EQ(model.data(model.index(row - 1, sizeColumn)).toString(), c.sizeText);
    }
}

TEST_F(CompactRowsTest, PathsAreSharedByFolderAndTextsFollowThem)
{
    struct Case {
        QString text;
        QString tag;
    };
    const QString odd = QString("/data/odd ") + QChar(0xDCFF); // a name that is not UTF-8
    const Case cases[] = {
        {"a.iso", "/data/a.iso"},         // the name
        {"/data/b.iso", "/data/b.iso"},   // the full path
        {"c", "/data/sub/c"},
        {"another text", "/data/d"},      // neither
        {"", "/data/e"},
        {"nameonly", "nameonly"},         // a tag without a folder
        {"", ""},
        {"folder/", "/data/folder/"},
        {odd.mid(6), odd},
    };
    for (const Case& c : cases) {
        const int row = model.AddItem(c.text, c.tag);
        EXPECT_EQ(model.ItemText(row), c.text);
        EXPECT_EQ(model.ItemTag(row), c.tag);
    }
    // A new tag keeps the text it had, whatever it was made from.
    model.SetItemTag(1, "/other/a.iso");
    EXPECT_EQ(model.ItemText(1), "a.iso");
    model.SetItemTag(2, "/other/b.iso");
    EXPECT_EQ(model.ItemText(2), "/data/b.iso");
    HashList::ShowFullPath(model, true);
    EXPECT_EQ(model.ItemText(1), "/other/a.iso");
    EXPECT_EQ(model.ItemText(3), "/data/sub/c");
    HashList::ShowFullPath(model, false);
    EXPECT_EQ(model.ItemText(4), "d");
    EXPECT_EQ(model.ItemText(9), odd.mid(6));
    EXPECT_EQ(HashList::FindRowByPath(model, "/data/sub/c"), 3);
    EXPECT_EQ(HashList::FindRowByPath(model, odd), 9);
}

} // namespace
