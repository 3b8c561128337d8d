/*
 * Tests the HashList functions that work on a HashListModel according to the global
 * DigestSelection flags. InitLVColumn builds the columns as File, then the selected digests in a
 * fixed order, then Size, Creation Time, Write Time and Result. The SubItem lookups locate those
 * columns, SetLvwIcon chooses a row's image from its cells, and ChangeHashFormat, ShowFullPath and
 * FindRowByPath rewrite or search the rows. mod_Main::GetFileName is also tested. Because the
 * selection is shared global state, the fixture saves it when constructed and restores it in
 * TearDown.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "platform/posix/mod_Main.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// Restores the digest selection that a test changes.
class HashListTest : public testing::Test {
protected:
    void TearDown() override { DigestSelection = m_saved; }

    void Select(std::initializer_list<int> indexes)
    {
        // The columns are rebuilt from the new selection, so Select must run before AddRow if
        // sub-items are to line up with the captions.
        DigestSelection.fill(false);
        for (const int index : indexes)
            DigestSelection[index] = true;
        HashList::InitLVColumn(model);
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int column = 1; column <= model.ColumnCount(); ++column)
            captions << model.HeaderText(column);
        return captions;
    }

    // A row of the current columns: text, tag, then the sub-items in order.
    int AddRow(const QString& path, const QStringList& subItems)
    {
        // The row text is only the name part, while the tag keeps the full path that ShowFullPath
        // and FindRowByPath work from.
        const int row = model.AddItem(mod_Main::GetFileName(path));
        model.SetItemTag(row, path);
        for (int i = 0; i < subItems.size(); ++i)
            model.SetSubItem(row, i + 1, subItems[i]);
        return row;
    }

    HashListModel model;

private:
    // Copied when the fixture is constructed, before the test body changes the selection.
    DigestSelectionFlags m_saved = DigestSelection;
};

TEST_F(HashListTest, ColumnsFollowTheDigestSelection)
{
    struct Case {
        std::initializer_list<int> selection;
        QStringList captions;
    };
    const QStringList trailing = {"Size", "Creation Time", "Write Time", "Result"};
    // Digest columns always come in the fixed order, whatever order the indexes are given in.
    const Case cases[] = {
        {{}, QStringList{"File"} + trailing},
        {{9}, QStringList{"File", "CRC32"} + trailing},
        {{0}, QStringList{"File", "MD5"} + trailing},
        // The separators never make a column.
        {{3, 8, 4}, QStringList{"File", "SHA1"} + trailing},
        {{0, 1, 2, 4, 5, 6, 7, 9},
         QStringList{"File", "MD5", "MD4", "MD2", "SHA1", "SHA256", "SHA384", "SHA512", "CRC32"} + trailing},
    };
    for (const Case& c : cases) {
        Select(c.selection);
        EXPECT_EQ(Captions(), c.captions);
        // The SubItem functions return sub-item numbers, which are one less than column numbers.
        const int size = HashList::SizeSubItem(model);
        EXPECT_EQ(model.HeaderText(size + 1), "Size");
        EXPECT_EQ(model.ColumnAlignment(size + 1), Qt::AlignRight);
        EXPECT_EQ(model.ColumnAlignment(size + 2), Qt::AlignLeft);
        EXPECT_EQ(model.HeaderText(HashList::CreationTimeSubItem(model) + 1), "Creation Time");
        EXPECT_EQ(model.HeaderText(HashList::WriteTimeSubItem(model) + 1), "Write Time");
        EXPECT_EQ(model.HeaderText(HashList::ResultSubItem(model) + 1), "Result");
    }

    Select({});
    EXPECT_EQ(HashList::SizeSubItem(model), 1) << "with no digest, size is the second column";
    // A digest kind that is not selected has no column and yields 0.
    EXPECT_EQ(HashList::DigestSubItem(model, DigestKind::MD5), 0);
}

TEST_F(HashListTest, DigestColumnsTakeKeysAndWidthsFromTheTable)
{
    DigestSelection.fill(false);
    // Every kind in the DigestKinds table is selected, so each gets a column whose key and width
    // must match its table entry.
    for (const DigestKindInfo& kind : DigestKinds)
        DigestSelection[kind.selectionIndex] = true;
    HashList::InitLVColumn(model);
    for (const DigestKindInfo& kind : DigestKinds) {
        const QString key = QString::fromLatin1(kind.columnKey.data(), qsizetype(kind.columnKey.size()));
        const int subItem = HashList::DigestSubItem(model, kind.kind);
        EXPECT_EQ(model.ColumnIndex(key), subItem + 1) << key.toStdString();
        EXPECT_EQ(model.ColumnWidthTwips(subItem + 1), kind.columnWidthTwips) << key.toStdString();
    }
    EXPECT_EQ(model.ColumnWidthTwips(1), 2500);
    const std::pair<int, int> widths[] = {{HashList::SizeSubItem(model), 1500},
                                          {HashList::CreationTimeSubItem(model), 2500},
                                          {HashList::WriteTimeSubItem(model), 2500},
                                          {HashList::ResultSubItem(model), 1500}};
    for (const auto& [subItem, twips] : widths)
        EXPECT_EQ(model.ColumnWidthTwips(subItem + 1), twips);
}

TEST_F(HashListTest, RowIconsTellComputedFailedAndLoadedRows)
{
    // Each row then has six sub-items.
    Select({0, 9}); // MD5, CRC32, size, creation, write, result
    const QString time = "2013-09-15 06:07:08";
    struct Case {
        const char* what;
        QStringList cells;
        bool fromHashFile;
        int image;
    };
    // Image 1 means every digest cell, the size and the write time hold something other than
    // exactly "*", whatever the result text is. Image 2 means one of those cells is exactly "*".
    // Image 3 goes to rows loaded from a hash file, whatever their cells hold.
    const Case cases[] = {
        {"all filled", {"AB", "CD", "1,024", time, time, "*"}, false, 1},
        {"an error text in the result alone", {"AB", "CD", "0", time, time, "Permission denied"}, false, 1},
        {"a failed digest", {"*", "CD", "0", time, time, "*"}, false, 2},
        {"no write time", {"AB", "CD", "0", time, "*", "*"}, false, 2},
        {"no size", {"AB", "CD", "*", time, time, "*"}, false, 2},
        {"a star inside a text is no star", {"A*", "CD", "0", time, time, "*"}, false, 1},
        {"loaded, all stars", {"*", "*", "*", "*", "*", "*"}, true, 3},
        {"loaded, all filled", {"AB", "CD", "0", time, time, "*"}, true, 3},
    };
    for (const Case& c : cases) {
        const int row = AddRow("/data/file", c.cells);
        HashList::SetLvwIcon(model, row, c.fromHashFile);
        EXPECT_EQ(model.ItemIcon(row), c.image) << c.what;
    }
    // Matches the three rows that got image 2.
    EXPECT_EQ(HashList::CountFailedRows(model), 3);

    Select({});
    model.RemoveAllItems();
    // With no digests, the sub-items are size, creation time, write time and result, so the "*"
    // write time still gives image 2.
    const int row = AddRow("/data/file", {"0", time, "*", "*"});
    HashList::SetLvwIcon(model, row, false);
    EXPECT_EQ(model.ItemIcon(row), 2) << "with five columns the times are still looked at";
}

TEST_F(HashListTest, ChangeHashFormatTouchesOnlyDigestCells)
{
    Select({0, 4});
    const QStringList cells = {"0AF3", "*", "1,024", "2013-09-15 06:07:08", "*", "Input/Output ERROR"};
    AddRow("/Data/File.BIN", cells);
    AddRow("/Data/Other", {"*", "ABCDEF", "0", "*", "*", "*"});

    // true lowercases only the MD5 and SHA1 cells and false uppercases them. "*", the other cells
    // and the row text are left alone.
    HashList::ChangeHashFormat(model, true);
    EXPECT_EQ(model.SubItem(1, 1), "0af3");
    EXPECT_EQ(model.SubItem(1, 2), "*");
    EXPECT_EQ(model.SubItem(2, 2), "abcdef");
    for (int subItem = 3; subItem <= 6; ++subItem)
        EXPECT_EQ(model.SubItem(1, subItem), cells[subItem - 1]);
    EXPECT_EQ(model.ItemText(1), "File.BIN");

    HashList::ChangeHashFormat(model, false);
    EXPECT_EQ(model.SubItem(1, 1), "0AF3");
    EXPECT_EQ(model.SubItem(2, 2), "ABCDEF");
    EXPECT_EQ(model.SubItem(1, 6), "Input/Output ERROR");

    Select({});
    model.RemoveAllItems();
    AddRow("/a", {"1,024", "x", "y", "Error ABC"});
    HashList::ChangeHashFormat(model, true);
    EXPECT_EQ(model.SubItem(1, 4), "Error ABC") << "five columns: no digest cell to change";
}

TEST_F(HashListTest, ShowFullPathRewritesRowTextsFromTheirTags)
{
    Select({0});
    for (const char* path : {"/data/a.txt", "relative", "/data/folder/"})
        AddRow(path, {});
    // true copies each tag into the row text. false sets the text to GetFileName of the tag, so a
    // path ending in "/" gets an empty text. The tags themselves never change.
    HashList::ShowFullPath(model, true);
    EXPECT_EQ(model.ItemText(1), "/data/a.txt");
    EXPECT_EQ(model.ItemText(3), "/data/folder/");
    HashList::ShowFullPath(model, false);
    EXPECT_EQ(model.ItemText(1), "a.txt");
    EXPECT_EQ(model.ItemText(2), "relative");
    EXPECT_EQ(model.ItemText(3), "");
    EXPECT_EQ(model.ItemTag(1), "/data/a.txt");
}

TEST_F(HashListTest, FindRowByPathComparesExactly)
{
    Select({0});
    AddRow("/data/Photo.JPG", {});
    AddRow("/data/photo.jpg", {});
    AddRow("/data/photo.jpg", {});
    // The whole tag must match exactly, letter case included, and the first matching row wins.
    EXPECT_EQ(HashList::FindRowByPath(model, "/data/Photo.JPG"), 1);
    EXPECT_EQ(HashList::FindRowByPath(model, "/data/photo.jpg"), 2) << "the first of two";
    EXPECT_EQ(HashList::FindRowByPath(model, "/DATA/PHOTO.JPG"), 0);
    EXPECT_EQ(HashList::FindRowByPath(model, "photo.jpg"), 0);
}

TEST(GetFileName, TakesThePartAfterTheLastSlash)
{
    // GetFileName returns everything after the last '/', or the whole string when there is none.
    // Backslashes do not count as separators, and non-ASCII names come through unchanged.
    const std::pair<QString, QString> cases[] = {
        {"/home/user/a.txt", "a.txt"},
        {"a.txt", "a.txt"},
        {"/home/user/", ""},
        {"/", ""},
        {"", ""},
        {"C:\\Data\\a.txt", "C:\\Data\\a.txt"},
        {QStringLiteral("/数据/文件.bin"), QStringLiteral("文件.bin")},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(mod_Main::GetFileName(path), name) << path.toStdString();
}

} // namespace
