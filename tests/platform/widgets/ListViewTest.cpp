/*
 * Drives the list widget as a real, shown view backed by its hash-list model. The widget API uses
 * 1-based row and column numbers, while the Qt side uses 0-based indices. Each test starts from a
 * fixture whose SetUp turns on only the first digest kind and builds the columns from that
 * selection. AddRows then stages rows in the model and publishes them before running the event
 * loop. The global digest selection is copied when the fixture is built and restored in TearDown,
 * so tests that change it do not affect later ones.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

namespace {

// A shown list with the default columns (MD5 only) and a number of rows.
class ListViewTest : public testing::Test {
protected:
    // m_saved has already copied the global selection by this point. The selection is overwritten
    // here so the column set is known.
    void SetUp() override
    {
        DigestSelection.fill(false);
        DigestSelection[0] = true;
        HashList::InitLVColumn(view.Model());
        view.resize(600, 300);
        view.show();
    }
    void TearDown() override { DigestSelection = m_saved; }

    // Rows added through the model become visible to the view only after PublishRows.
    // processEvents lets the view lay them out before tests read any geometry.
    void AddRows(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const int row = view.Model().AddItem(QStringLiteral("file%1").arg(i));
            view.Model().SetItemTag(row, QStringLiteral("/data/file%1").arg(i));
        }
        view.Model().PublishRows();
        QApplication::processEvents();
    }

    QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (int row = 1; row <= view.Model().ItemCount(); ++row) {
            if (view.ItemSelected(row))
                rows << row;
        }
        return rows;
    }

    platform::ListView view;

private:
    // This copy is made when the fixture is constructed, before SetUp changes DigestSelection.
    DigestSelectionFlags m_saved = DigestSelection;
};

TEST_F(ListViewTest, IsAFlatReportOfSelectableRows)
{
    EXPECT_FALSE(view.rootIsDecorated());
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(view.uniformRowHeights());
    EXPECT_EQ(view.model(), &view.Model());
}

TEST_F(ListViewTest, ColumnWidthsAreTwipsAtFifteenAPixel)
{
    // Twip widths are divided by 15 and rounded: 2500 / 15 = 166.7 becomes 167. ColumnWidthTwips
    // numbers columns from 1, so column 2 is section 1, and 267 pixels times 15 gives 4005. Column
    // 7 does not exist and gives 0.
    EXPECT_EQ(view.header()->sectionSize(0), 167); // 2500 twips
    EXPECT_EQ(view.header()->sectionSize(1), 267); // 4000 twips
    EXPECT_EQ(view.header()->sectionSize(2), 100); // 1500 twips
    EXPECT_EQ(view.ColumnWidthTwips(2), 4005);
    EXPECT_EQ(view.ColumnWidthTwips(3), 1500);
    EXPECT_EQ(view.ColumnWidthTwips(7), 0);

    // Turning on selection index 9 and rebuilding the columns changes the third section's width.
    // 2000 / 15 = 133.3 rounds down to 133.
    DigestSelection[9] = true;
    HashList::InitLVColumn(view.Model());
    EXPECT_EQ(view.header()->sectionSize(2), 133) << "2000 twips for the CRC32 column, rebuilt";
}

TEST_F(ListViewTest, SelectedMarksAndTheCurrentRowAreIndependent)
{
    AddRows(6);
    EXPECT_EQ(view.SelectedCount(), 0);
    // Selecting row 5 twice counts once, and row 9, past the six rows, is ignored.
    view.SetItemSelected(2, true);
    view.SetItemSelected(5, true);
    view.SetItemSelected(5, true);
    view.SetItemSelected(9, true);
    EXPECT_EQ(SelectedRows(), QList<int>({2, 5}));
    EXPECT_EQ(view.SelectedCount(), 2);

    // Overlapping ranges count each row once.
    const auto select = [&](int first, int last) {
        // The lambda converts the 1-based rows to 0-based model indices and selects whole rows
        // through the selection model. Rows 1–3 and 2–4 together cover 1 to 4, and with row 5 from
        // before that makes 5.
        view.selectionModel()->select(QItemSelection(view.Model().index(first - 1, 0), view.Model().index(last - 1, 0)),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select(1, 3);
    select(2, 4);
    EXPECT_EQ(view.SelectedCount(), 5);
    view.SetItemSelected(3, false);
    EXPECT_EQ(SelectedRows(), QList<int>({1, 2, 4, 5}));

    view.SetCurrentItem(6);
    EXPECT_EQ(view.CurrentItem(), 6);
    EXPECT_FALSE(view.ItemSelected(6)) << "making a row current does not select it";
    EXPECT_EQ(view.SelectedCount(), 4);
    // Row 0 means no current row, and an out-of-range row such as 7 also leaves none.
    view.SetCurrentItem(0);
    EXPECT_EQ(view.CurrentItem(), 0);
    view.SetCurrentItem(7);
    EXPECT_EQ(view.CurrentItem(), 0) << "no such row: none";
    EXPECT_FALSE(view.ItemSelected(0));
    EXPECT_FALSE(view.ItemSelected(7));
}

TEST_F(ListViewTest, ClearSelectionDropsOnlyTheCurrentRow)
{
    AddRows(4);
    view.SetCurrentItem(0); // a list that gets the focus makes its first row current
    view.SetItemSelected(1, true);
    view.SetItemSelected(3, true);
    // ClearSelection deselects only the current row and then clears it. With no current row both
    // marks stay; with row 3 current, only row 3 is dropped.
    mod_Main::ClearSelection(view);
    EXPECT_EQ(SelectedRows(), QList<int>({1, 3})) << "no current row: nothing changes";

    view.SetCurrentItem(3);
    mod_Main::ClearSelection(view);
    EXPECT_EQ(SelectedRows(), QList<int>({1}));
    EXPECT_EQ(view.CurrentItem(), 0);
}

TEST_F(ListViewTest, HitTestAndScrollingIntoView)
{
    AddRows(500);
    // Model index (2, 1) is the third row's second column, which HitTestItem reports as row 3.
    // Points above the rows or right of the header's total length hit nothing.
    const QRect third = view.visualRect(view.Model().index(2, 1));
    EXPECT_EQ(view.HitTestItem(third.center()), 3);
    EXPECT_EQ(view.HitTestItem(QPoint(third.center().x(), -5)), 0);
    EXPECT_EQ(view.HitTestItem(QPoint(view.header()->length() + 5, third.center().y())), 0)
        << "beyond the last column";

    // Row 450 of 500 lies below the first screenful, so the view must scroll before its rectangle
    // fits in the viewport.
    view.EnsureItemVisible(450);
    const QRect row450 = view.visualRect(view.Model().index(449, 0));
    EXPECT_TRUE(view.viewport()->rect().contains(row450)) << row450.y();
    EXPECT_EQ(view.HitTestItem(row450.center()), 450);

    view.Model().RemoveAllItems();
    EXPECT_EQ(view.HitTestItem(QPoint(10, 10)), 0) << "an empty list";
}

TEST_F(ListViewTest, AutoSizeFitsTheWidestTextOrTheHeader)
{
    AddRows(3);
    view.Model().SetItemText(2, QString(80, u'W'));
    const int wide = view.fontMetrics().horizontalAdvance(QString(80, u'W'));
    // AutoSizeColumn takes 1-based column numbers, so column 1 sizes section 0. The result must
    // fit the 80-character text and stay within 40 pixels of its width.
    view.AutoSizeColumn(1);
    EXPECT_GE(view.header()->sectionSize(0), wide);
    EXPECT_LT(view.header()->sectionSize(0), wide + 40);

    view.AutoSizeColumn(2); // empty digest cells: the header decides
    EXPECT_EQ(view.header()->sectionSize(1), view.header()->sectionSizeHint(1));

    // Shrinking the first section leaves space to fill. Sizing the last column (6, which is
    // section 5) must then stretch it to the viewport's right edge.
    view.header()->resizeSection(0, 50);
    view.AutoSizeColumn(6);
    const int last = view.header()->sectionPosition(5) + view.header()->sectionSize(5);
    EXPECT_GE(last, view.viewport()->width()) << "the last column takes up the rest";
}

TEST_F(ListViewTest, RowImagesAreDistinctPictures)
{
    AddRows(3);
    QList<QImage> images;
    for (int row = 1; row <= 3; ++row) {
        // Each row gets the icon with its own number, 1 to 3, which is read back through
        // DecorationRole at 16 by 16.
        view.Model().SetItemIcon(row, row);
        const QIcon icon = view.Model().data(view.Model().index(row - 1, 0), Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull()) << row;
        images << icon.pixmap(16, 16).toImage();
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_NE(images[0], images[2]);
    // The tick is mostly green, the cross red, the document blue.
    const auto dominant = [](const QImage& image) {
        // Each channel is weighted by alpha, so transparent pixels add nothing. Red wins only when
        // it beats both others; otherwise green and blue decide between themselves.
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() * c.alpha();
                green += c.green() * c.alpha();
                blue += c.blue() * c.alpha();
            }
        }
        return red > green && red > blue ? 'r' : green > blue ? 'g' : 'b';
    };
    EXPECT_EQ(dominant(images[0]), 'g');
    EXPECT_EQ(dominant(images[1]), 'r');
    EXPECT_EQ(dominant(images[2]), 'b');
}

TEST_F(ListViewTest, SortingKeepsSelectionAndCurrentRowWithTheirRows)
{
    AddRows(3); // file1 file2 file3
    view.SetItemSelected(1, true);
    view.SetCurrentItem(2);
    // Sorting descending moves file1 from row 1 to row 3, and its selection moves with it. file2
    // stays at row 2 and remains current.
    view.Model().sort(0, Qt::DescendingOrder);
    EXPECT_EQ(view.Model().ItemText(1), "file3");
    EXPECT_EQ(SelectedRows(), QList<int>({3}));
    EXPECT_EQ(view.CurrentItem(), 2);
    EXPECT_EQ(view.Model().ItemText(view.CurrentItem()), "file2");
}

TEST_F(ListViewTest, RemoveSelectedRowsAndInvertSelection)
{
    AddRows(8);
    view.SetCurrentItem(4);
    // With nothing selected, inverting selects all eight rows and leaves the current row alone.
    // Deselecting 2, 3 and 6 and inverting again selects only those three.
    view.InvertSelection();
    EXPECT_EQ(view.SelectedCount(), 8) << "nothing selected: all become selected";
    EXPECT_EQ(view.CurrentItem(), 4);
    for (const int row : {2, 3, 6})
        view.SetItemSelected(row, false);
    view.InvertSelection();
    EXPECT_EQ(SelectedRows(), QList<int>({2, 3, 6}));

    view.SetItemSelected(8, true);
    view.SetCurrentItem(8);
    // Removing rows 2, 3, 6 and 8 leaves file1, file4, file5 and file7. The current row 8 was
    // among those removed, so no row is current afterwards.
    view.RemoveSelectedItems();
    QStringList texts;
    for (int row = 1; row <= view.Model().ItemCount(); ++row)
        texts << view.Model().ItemText(row);
    EXPECT_EQ(texts, QStringList({"file1", "file4", "file5", "file7"}));
    EXPECT_EQ(view.SelectedCount(), 0);
    EXPECT_EQ(view.CurrentItem(), 0) << "the current row was removed";
    EXPECT_EQ(view.Model().rowCount(), 4);
}

// A list of this size must stay usable: adding, looking up, rewriting, sorting,
// selecting and removing rows each go through it in a few passes at most.
TEST_F(ListViewTest, HandlesAHundredThousandRows)
{
    constexpr int Count = 100000;
    HashListModel& model = view.Model();
    for (int i = 0; i < Count; ++i) {
        const QString path = QStringLiteral("/data/%1/file%2.bin").arg(i % 97).arg(i);
        // Each path is looked up before it is added, so FindRowByPath runs once per row and must
        // give 0 while the path is absent.
        ASSERT_EQ(HashList::FindRowByPath(model, path), 0);
        const int row = model.AddItem(mod_Main::GetFileName(path));
        model.SetItemTag(row, path);
        // Every row whose i is divisible by 10 gets "*" as its digest, and CountFailedRows later
        // counts these: 10,000 rows.
        model.SetSubItem(row, 1, i % 10 ? QStringLiteral("D41D8CD98F00B204E9800998ECF8427E") : QStringLiteral("*"));
        for (int subItem = 2; subItem <= 5; ++subItem)
            model.SetSubItem(row, subItem, QStringLiteral("x"));
        HashList::SetLvwIcon(model, row, false);
        if (i % 1000 == 0)
            QApplication::processEvents();
    }
    // ItemCount already sees all rows, while rowCount on the Qt side matches only after
    // PublishRows.
    ASSERT_EQ(model.ItemCount(), Count);
    model.PublishRows();
    EXPECT_EQ(model.rowCount(), Count);
    EXPECT_EQ(HashList::CountFailedRows(model), Count / 10);
    // The last path, i = 99999, falls in folder 99999 mod 97 = 89 and sits at row 100,000.
    EXPECT_EQ(HashList::FindRowByPath(model, "/data/89/file99999.bin"), Count);

    HashList::ChangeHashFormat(model, true);
    HashList::ShowFullPath(model, true);
    QApplication::processEvents();
    // Row 2 holds i = 1, which has a hexadecimal digest, now shown in lower case. With full paths
    // shown, the item text becomes the tag path.
    EXPECT_EQ(model.SubItem(2, 1), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(model.ItemText(Count), "/data/89/file99999.bin");

    model.sort(0, Qt::AscendingOrder);
    // Ascending text order puts "/data/0/file0.bin" first, and the path lookup follows the row to
    // its new place.
    EXPECT_EQ(model.ItemText(1), "/data/0/file0.bin");
    EXPECT_EQ(HashList::FindRowByPath(model, "/data/0/file0.bin"), 1);

    view.selectAll();
    view.SetCurrentItem(Count);
    EXPECT_EQ(view.SelectedCount(), Count);
    // This deselects rows 2, 1002, …, 99002, which is 100 rows or Count / 1000. Inverting selects
    // just those, inverting back selects the other 99,900, and removing them leaves 100.
    for (int row = 2; row <= Count; row += 1000)
        view.SetItemSelected(row, false);
    view.InvertSelection();
    EXPECT_EQ(view.SelectedCount(), Count / 1000);
    view.InvertSelection();
    view.RemoveSelectedItems();
    QApplication::processEvents();
    EXPECT_EQ(model.ItemCount(), Count / 1000);
}

} // namespace
