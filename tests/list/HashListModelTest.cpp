/*
 * Tests HashListModel, a list whose own API numbers rows from 1 and addresses cells by sub-item,
 * where sub-item n is the cell of column n+1 and column 1 holds the row text. The fixture adds
 * four columns, the tests drive rows through AddItem, SetSubItem, tags and icons, and then read
 * them back through both that API and the QAbstractItemModel interface that views use. Views count
 * rows and columns from 0 and see a row only once it is published. The first row is published at
 * once, and later rows follow in timer-driven batches or on a PublishRows call.
 * ModelTesterComplaints collects QAbstractItemModelTester warnings so each change can be checked
 * for signal consistency.
 */
#include "TestSupport.h"
#include "list/HashListModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// What Qt's model tester finds wrong while it watches a model, caught from its
// warnings for as long as this lives.
class ModelTesterComplaints {
public:
    // qInstallMessageHandler takes a plain function pointer, so Record and its state are static.
    // The handler that was installed before is kept so the destructor can put it back and Record
    // can pass every other message on to it.
    ModelTesterComplaints() { s_previous = qInstallMessageHandler(Record); }
    ~ModelTesterComplaints() { qInstallMessageHandler(s_previous); }
    ModelTesterComplaints(const ModelTesterComplaints&) = delete;
    ModelTesterComplaints& operator=(const ModelTesterComplaints&) = delete;

    // Returns the complaints gathered so far and leaves the list empty, so each step is judged
    // only on what it caused.
    QStringList Take() { return std::exchange(s_complaints, {}); }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Only messages in categories starting with "qt.modeltest" whose type is not debug are
        // kept, so the tester's debug chatter and everyone else's messages still reach the
        // previous handler, if there is one.
        if (type != QtDebugMsg && QByteArrayView(context.category).startsWith("qt.modeltest"))
            s_complaints << message;
        else if (s_previous)
            s_previous(type, context, message);
    }

    static inline QStringList s_complaints;
    static inline QtMessageHandler s_previous = nullptr;
};

// A model with a file column, two keyed columns and a result column.
class HashListModelTest : public testing::Test {
protected:
    // Only the two digest columns get keys, so ColumnIndex can find only those. In this fixture
    // sub-items 1, 2 and 3 are the MD5, SHA1 and Result cells.
    void SetUp() override
    {
        model.AddColumn("", "File", 2500);
        model.AddColumn("h_MD5", "MD5", 4000);
        model.AddColumn("h_SHA1", "SHA1", 4500);
        model.AddColumn("", "Result", 1500);
    }

    // Adds a row with the given text, tag and first sub-item.
    int Add(const QString& text, const QString& tag = {}, const QString& digest = {})
    {
        // The digest goes into sub-item 1, which is the MD5 column under the fixture's columns.
        const int row = model.AddItem(text);
        model.SetItemTag(row, tag);
        model.SetSubItem(row, 1, digest);
        return row;
    }

    QStringList Texts() const
    {
        QStringList texts;
        // Rows run from 1 to ItemCount inclusive.
        for (int row = 1; row <= model.ItemCount(); ++row)
            texts << model.ItemText(row);
        return texts;
    }

    HashListModel model;
};

TEST_F(HashListModelTest, ColumnsKeepTheirKeysCaptionsAndWidths)
{
    EXPECT_EQ(model.ColumnCount(), 4);
    EXPECT_EQ(model.ColumnIndex("h_MD5"), 2);
    EXPECT_EQ(model.ColumnIndex("h_SHA1"), 3);
    // A key that is unknown or empty yields 0, a value no column has because columns start at 1.
    EXPECT_EQ(model.ColumnIndex("h_CRC32"), 0);
    EXPECT_EQ(model.ColumnIndex(""), 0);
    EXPECT_EQ(model.HeaderText(3), "SHA1");
    EXPECT_EQ(model.ColumnWidthTwips(1), 2500);
    EXPECT_EQ(model.ColumnKey(2), "h_MD5");

    // AddColumn returns the new column's number, or 0 when it refuses.
    EXPECT_EQ(model.AddColumn("h_MD5", "again", 100), 0) << "keys are unique";
    EXPECT_EQ(model.AddColumn("", "Size", 1500), 5) << "columns without a key may repeat";
    EXPECT_EQ(model.ColumnCount(), 5);

    // Column 0, the column one past the last (6 when there are five columns) and negative numbers
    // all read as empty text and zero width.
    for (const int outside : {0, 6, -1}) {
        EXPECT_EQ(model.HeaderText(outside), "");
        EXPECT_EQ(model.ColumnWidthTwips(outside), 0);
    }
    model.ClearColumns();
    EXPECT_EQ(model.ColumnCount(), 0);
    EXPECT_EQ(model.ColumnIndex("h_MD5"), 0);
}

TEST_F(HashListModelTest, NewRowsAreLastWithEveryCellEmpty)
{
    EXPECT_EQ(model.AddItem("a"), 1);
    EXPECT_EQ(model.AddItem("b"), 2);
    EXPECT_EQ(model.ItemCount(), 2);
    EXPECT_EQ(model.ItemText(2), "b");
    // Sub-items 1 to 3 cover every column after the text column.
    for (int subItem = 1; subItem <= 3; ++subItem)
        EXPECT_EQ(model.SubItem(2, subItem), "");
    EXPECT_EQ(model.ItemTag(2), "");
    EXPECT_EQ(model.ItemIcon(2), 0);

    model.SetSubItem(2, 3, "error");
    model.SetItemTag(2, "/x/b");
    model.SetItemIcon(2, 3);
    EXPECT_EQ(model.SubItem(2, 3), "error");
    EXPECT_EQ(model.ItemTag(2), "/x/b");
    EXPECT_EQ(model.ItemIcon(2), 3);

    // Outside the list: reads are empty and writes change nothing.
    model.SetSubItem(2, 4, "past the last column");
    model.SetSubItem(3, 1, "past the last row");
    model.SetItemText(0, "row 0");
    EXPECT_EQ(model.SubItem(2, 4), "");
    EXPECT_EQ(model.SubItem(2, 0), "");
    EXPECT_EQ(model.ItemText(3), "");
    EXPECT_EQ(model.ItemTag(0), "");
    EXPECT_EQ(model.ItemCount(), 2);
}

TEST_F(HashListModelTest, ColumnsChangedUnderRowsKeepEveryRowWhole)
{
    Add("a", "/a", "D1");
    // The row text is kept apart from the column cells, so clearing the columns keeps it, while
    // the old sub-item values do not come back under the new columns.
    model.ClearColumns();
    EXPECT_EQ(model.ItemText(1), "a") << "the text outlives the columns";
    model.AddColumn("", "File", 2500);
    model.AddColumn("h_CRC32", "CRC32", 2000);
    EXPECT_EQ(model.ItemText(1), "a");
    EXPECT_EQ(model.SubItem(1, 1), "") << "a new column starts empty";
    model.SetSubItem(1, 1, "ABCD1234");
    EXPECT_EQ(model.SubItem(1, 1), "ABCD1234");
}

// A kind a hash file brings takes its place among the columns without
// touching what the rows already hold.
TEST_F(HashListModelTest, AColumnInsertedMovesLaterCellsRight)
{
    Add("a", "/a", "D1");
    model.SetSubItem(1, 2, "S1");
    model.SetSubItem(1, 3, "*");
    model.SetItemUnchecked(1, "BLAKE2b");
    // Inserting at column 3 puts MD4 there and shifts SHA1 to 4 and Result to 5. Each row's cells
    // shift with their columns, so sub-item 2 becomes empty, "S1" moves to sub-item 3 and "*"
    // moves to sub-item 4. The value stored by SetItemUnchecked is not a column cell and stays as
    // it was.
    EXPECT_EQ(model.InsertColumn(3, "h_MD4", "MD4", 4000), 3);
    EXPECT_EQ(model.ColumnKey(3), "h_MD4");
    EXPECT_EQ(model.ColumnIndex("h_SHA1"), 4);
    const QStringList cells{model.ItemText(1), model.SubItem(1, 1), model.SubItem(1, 2), model.SubItem(1, 3),
                            model.SubItem(1, 4)};
    EXPECT_EQ(cells, QStringList({"a", "D1", "", "S1", "*"}));
    EXPECT_EQ(model.ItemUnchecked(1), "BLAKE2b");

    // With five columns, the valid places to insert are 2 to 6, where 6 appends. Column 1 is
    // refused, and so is 7.
    EXPECT_EQ(model.InsertColumn(2, "h_MD4", "MD4", 4000), 0) << "a key is taken once";
    EXPECT_EQ(model.InsertColumn(1, "", "Before", 100), 0) << "the rows' texts stay first";
    EXPECT_EQ(model.InsertColumn(7, "", "Far", 100), 0);
    EXPECT_EQ(model.InsertColumn(6, "", "Last", 100), 6);
    EXPECT_EQ(model.ColumnCount(), 6);
}

TEST_F(HashListModelTest, RemovingRowsRenumbersTheRest)
{
    for (const char* name : {"a", "b", "c", "d", "e"})
        Add(name, QStringLiteral("/") + name);
    // Rows after a removed row move up one number each.
    model.RemoveItem(2);
    EXPECT_EQ(Texts(), QStringList({"a", "c", "d", "e"}));
    // The second argument is a count, so this removes rows 2 and 3 ("c" and "d"). A count of 10
    // past the end is cut to the rows that exist, and row numbers 5 and 0 are ignored.
    model.RemoveItems(2, 2);
    EXPECT_EQ(Texts(), QStringList({"a", "e"}));
    model.RemoveItems(2, 10);
    EXPECT_EQ(Texts(), QStringList({"a"}));
    model.RemoveItem(5);
    model.RemoveItem(0);
    EXPECT_EQ(Texts(), QStringList({"a"}));
    // Tag lookup follows removals, so a removed row's tag is no longer found.
    EXPECT_EQ(model.FindTag("/e"), 0);
    EXPECT_EQ(model.FindTag("/a"), 1);
    model.RemoveAllItems();
    EXPECT_EQ(model.ItemCount(), 0);
    EXPECT_EQ(model.FindTag("/a"), 0);
}

TEST_F(HashListModelTest, FindTagIsExactAndFindsTheFirst)
{
    // FindTag needs an exact, case- and space-sensitive match and returns the lowest row that has
    // the tag. An empty tag is never found, even though row 4 has one.
    Add("X", "/a/X");
    Add("x", "/a/x");
    Add("x", "/a/x");
    EXPECT_EQ(model.FindTag("/a/X"), 1);
    EXPECT_EQ(model.FindTag("/a/x"), 2);
    EXPECT_EQ(model.FindTag("/A/X"), 0);
    EXPECT_EQ(model.FindTag("/a/X "), 0);
    model.AddItem("no tag yet");
    EXPECT_EQ(model.FindTag(""), 0);

    // Retagging a row updates the lookup, so the old tag is found on the remaining duplicate.
    model.SetItemTag(2, "/b/y");
    EXPECT_EQ(model.FindTag("/a/x"), 3) << "the other row with the old tag";
    EXPECT_EQ(model.FindTag("/b/y"), 2);
    model.SetItemTag(1, "/a/x");
    EXPECT_EQ(model.FindTag("/a/x"), 1) << "an earlier row that takes the tag comes first";
    EXPECT_EQ(model.FindTag("/a/X"), 0);
    // Removing row 1 renumbers the row that held the other "/a/x" from 3 to 2.
    model.RemoveItem(1);
    EXPECT_EQ(model.FindTag("/a/x"), 2);
}

TEST_F(HashListModelTest, SortOrdersRowsOnceByAColumnsText)
{
    struct Case {
        int column;
        Qt::SortOrder order;
        QStringList texts;
    };
    // On column 0, "Banana" sorts between "apple" and "cherry", so letter case does not decide the
    // order. Equal texts stay in insertion order even when descending, so "apple" still comes
    // before "Banana" there.
    const Case cases[] = {
        {0, Qt::AscendingOrder, {"apple", "Banana", "cherry", "size"}},
        {0, Qt::DescendingOrder, {"size", "cherry", "Banana", "apple"}},
        // Text order: "1,024" comes before "999"; equal texts keep their order.
        {1, Qt::AscendingOrder, {"cherry", "size", "apple", "Banana"}},
        {1, Qt::DescendingOrder, {"apple", "Banana", "cherry", "size"}},
    };
    for (const Case& c : cases) {
        model.RemoveAllItems();
        Add("cherry", "/c", "1,024");
        Add("apple", "/a", "999");
        Add("Banana", "/b", "999");
        Add("size", "/s", "1,024");
        // Banana's row gets icon 2 so the test can follow that row through the sort.
        model.SetItemIcon(3, 2);
        model.sort(c.column, c.order);
        EXPECT_EQ(Texts(), c.texts) << c.column << " " << c.order;
        // indexOf counts from 0 and rows count from 1.
        const int banana = int(c.texts.indexOf("Banana")) + 1;
        EXPECT_EQ(model.ItemTag(banana), "/b") << "cells, tag and icon move with the row";
        EXPECT_EQ(model.ItemIcon(banana), 2);
        EXPECT_EQ(model.FindTag("/b"), banana);
    }
    Add("aardvark");
    EXPECT_EQ(model.ItemText(5), "aardvark") << "rows added after a sort are appended";
}

TEST_F(HashListModelTest, ViewsSeeCellsTheirAlignmentAndImages)
{
    // Icon numbers pick images counting from 1, so icon 1 is "tick" and icon 2, past the only
    // image, shows nothing. Alignment set on column 4 (Result) appears at view column 3, because
    // views count columns from 0.
    model.SetSmallImages({QStringLiteral("tick")});
    model.SetColumnAlignment(4, Qt::AlignRight);
    Add("a", "/a", "D1");
    model.SetItemIcon(1, 1);
    // Publishing here lets rowCount show the row straight away.
    model.PublishRows();

    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "a");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "D1");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Result");
    EXPECT_TRUE(model.data(model.index(0, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DecorationRole).toString(), "tick");
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
    model.SetItemIcon(1, 2);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid()) << "no such image";
    EXPECT_FALSE(model.index(1, 0).isValid());
    EXPECT_FALSE(model.index(0, 0, model.index(0, 0)).isValid()) << "rows have no children";
}

// Adding a thousand rows must raise fewer than 100 rowsInserted signals, so rows are announced in
// batches rather than one by one.
TEST_F(HashListModelTest, ViewsLearnOfAddedRowsInBatches)
{
    int announcements = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++announcements; });
    for (int i = 0; i < 1000; ++i)
        model.SetSubItem(model.AddItem(QString::number(i)), 1, "D");
    EXPECT_EQ(model.ItemCount(), 1000);
    EXPECT_GE(model.rowCount(), 1) << "the first row goes out at once";
    EXPECT_LT(announcements, 100);

    QElapsedTimer waited;
    waited.start();
    // Events are processed in 50 ms slices for at most 5 s, so a stalled timer fails the check
    // instead of hanging the test.
    while (model.rowCount() < 1000 && !waited.hasExpired(5000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(model.rowCount(), 1000) << "the rest follow without being asked";
    EXPECT_EQ(model.data(model.index(999, 1)).toString(), "D");
}

// Qt's model tester checks every signal against what the model answers before
// and after it, and the whole model after every change.
TEST_F(HashListModelTest, QtsModelTesterFindsNothingWrongWhileTheListChanges)
{
    // The handler is installed before the tester is built, so the checks the tester runs on
    // construction are captured as well. In Warning mode the tester reports through warnings
    // rather than failing, which is why they are collected.
    ModelTesterComplaints complaints;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto addFive = [&] {
        for (const char* name : {"e", "b", "d", "a", "c"})
            Add(name, QStringLiteral("/") + name, "D");
    };
    const auto publishedByTheTimer = [&] {
        QElapsedTimer waited;
        waited.start();
        while (model.rowCount() < model.ItemCount() && !waited.hasExpired(5000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    // Each step runs, and then the complaints it caused must be none.
    const struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"rows added, the first at once and the rest in a batch", addFive},
        {"the batch published by the timer", publishedByTheTimer},
        {"cells, an icon, the images and an alignment changed",
         [&] {
             model.SetItemText(1, "E");
             model.SetSubItem(2, 2, "S");
             model.SetCount(3, 3, 1024);
             model.SetItemIcon(3, 1);
             model.SetSmallImages({QStringLiteral("tick")});
             model.SetColumnAlignment(4, Qt::AlignRight);
         }},
        {"sorted both ways",
         [&] {
             model.sort(0);
             model.sort(1, Qt::DescendingOrder);
         }},
        {"rows added and sorted at once",
         [&] {
             addFive();
             model.sort(0);
         }},
        {"one row removed", [&] { model.RemoveItem(2); }},
        {"rows added and a run across the old and the new removed",
         [&] {
             addFive();
             // Starting at the second-last published row, a count of 4 reaches into the five rows
             // just added, which views have not yet been told about.
             model.RemoveItems(model.rowCount() - 1, 4);
         }},
        {"spans of rows removed in one step",
         [&] {
             // Publishing first makes every span, including the one at the last row, cover rows
             // that views already see.
             model.PublishRows();
             model.RemoveItemSpans({{1, 1}, {3, 4}, {model.ItemCount(), model.ItemCount()}});
         }},
        {"columns inserted and added under rows",
         [&] {
             model.InsertColumn(2, "h_MD4", "MD4", 4000);
             model.AddColumn("", "Size", 1500);
         }},
        {"columns cleared under rows", [&] { model.ClearColumns(); }},
        {"columns added to rows that had none",
         [&] {
             model.AddColumn("", "File", 2500);
             model.AddColumn("h_MD5", "MD5", 4000);
         }},
        {"the list cleared", [&] { model.RemoveAllItems(); }},
        {"every row removed by number",
         [&] {
             addFive();
             model.PublishRows();
             // The count equals ItemCount, so every row goes, and the model must end empty.
             model.RemoveItems(1, model.ItemCount());
         }},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(complaints.Take(), QStringList()) << step.what;
    }
    EXPECT_EQ(model.ItemCount(), 0);
}

} // namespace
