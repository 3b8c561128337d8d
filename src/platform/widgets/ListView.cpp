/*
 * Implements the list view over its own HashListModel, turning the model's 1-based item numbers
 * into 0-based rows and back. Selection questions go through SelectedSpans, which merges the
 * selection model's ranges into sorted runs, so counting, listing, removing and inverting work per
 * run rather than per row. Lookups by item number, select-all, inversion and auto-sizing first
 * have the model publish rows just added. Column widths come from the model's twips when columns
 * are inserted.
 */
#include "platform/widgets/ListView.h"

#include "platform/posix/mod_Main.h"
#include "platform/widgets/RowImages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <vector>

bool SuppressListErase = false;

namespace platform {

ListView::ListView(QWidget* parent) : QTreeView(parent), m_model(new HashListModel(this))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);

    QVariantList images;
    for (const QIcon& image : RowImages())
        images.append(image);
    m_model->SetSmallImages(images);
    setModel(m_model);
    // Each newly inserted column takes the width the model holds for it in twips.
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { ApplyColumnWidths(first, last); });
}

HashListModel& ListView::Model() { return *m_model; }

const HashListModel& ListView::Model() const { return *m_model; }

int ListView::SelectedCount() const
{
    // Spans (0,2) and (5,5) count 3 + 1 = 4.
    int count = 0;
    for (const auto& [first, last] : SelectedSpans())
        count += last - first + 1;
    return count;
}

std::vector<int> ListView::SelectedItems() const
{
    std::vector<int> items;
    for (const auto& [first, last] : SelectedSpans()) {
        for (int row = first; row <= last; ++row)
            items.push_back(row + 1);
    }
    return items;
}

void ListView::RemoveSelectedItems()
{
    const std::vector<std::pair<int, int>> spans = SelectedSpans();
    // Without a selection or a current row among them, the view has nothing to
    // carry along while each run goes.
    if (ItemSelected(CurrentItem()))
        SetCurrentItem(0);
    selectionModel()->clearSelection();
    std::vector<std::pair<int, int>> items;
    items.reserve(spans.size());
    // Spans become 1-based item runs, keeping their sorted, non-overlapping order.
    for (const auto& [first, last] : spans)
        items.emplace_back(first + 1, last + 1);
    m_model->RemoveItemSpans(items);
}

void ListView::selectAll()
{
    // Rows added but not yet published would otherwise be left out of the selection.
    m_model->PublishRows();
    QTreeView::selectAll();
}

void ListView::InvertSelection()
{
    m_model->PublishRows();
    QItemSelection inverted;
    const auto add = [&](int first, int last) {
        if (first <= last)
            inverted.select(m_model->index(first, 0), m_model->index(last, 0));
    };
    // Fills the gaps between runs: with 10 rows and runs (2,3) and (6,6), it selects 0–1, 4–5 and
    // 7–9.
    int next = 0;
    for (const auto& [first, last] : SelectedSpans()) {
        add(next, first - 1);
        next = last + 1;
    }
    add(next, m_model->rowCount() - 1);
    // ClearAndSelect replaces the whole selection; the current index is not touched.
    selectionModel()->select(inverted, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListView::ItemSelected(int item) const { return selectionModel()->isSelected(ItemIndex(item)); }

void ListView::SetItemSelected(int item, bool on)
{
    const QModelIndex index = ItemIndex(item);
    // Item 0, or one past the end, gives an invalid index and does nothing.
    if (!index.isValid())
        return;
    const auto command = on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    selectionModel()->select(index, command | QItemSelectionModel::Rows);
}

int ListView::CurrentItem() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void ListView::SetCurrentItem(int item)
{
    // NoUpdate moves the focus without changing any selected mark; item 0 leaves no item current.
    selectionModel()->setCurrentIndex(ItemIndex(item), QItemSelectionModel::NoUpdate);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        // An ignored key event is passed on to the parent widget instead of reaching the view's
        // own copy.
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

int ListView::HitTestItem(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? index.row() + 1 : 0;
}

void ListView::EnsureItemVisible(int item)
{
    const QModelIndex index = ItemIndex(item);
    if (!index.isValid())
        return;
    // scrollTo may also scroll sideways, so the horizontal position is put back and only vertical
    // scrolling remains.
    const int horizontal = horizontalScrollBar()->value();
    scrollTo(index, QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(horizontal);
}

void ListView::AutoSizeColumn(int column)
{
    // Columns are 1-based; 0 or a number past the last is ignored.
    const int section = column - 1;
    if (section < 0 || section >= m_model->ColumnCount())
        return;
    m_model->PublishRows();
    int width = std::max(header()->sectionSizeHint(section), WidestCellWidth(section));
    if (section == m_model->ColumnCount() - 1)
        width = std::max(width, viewport()->width() - header()->sectionPosition(section));
    header()->resizeSection(section, width);
}

int ListView::ColumnWidthTwips(int column) const
{
    if (column < 1 || column > m_model->ColumnCount())
        return 0;
    // 100 pixels give 1,500 twips; out-of-range columns give 0.
    return header()->sectionSize(column - 1) * TwipsPerPixel;
}

std::vector<std::pair<int, int>> ListView::SelectedSpans() const
{
    // The ranges of a selection may overlap, so they are merged.
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // Only ranges starting at the first column are taken; with whole-row selection, a range
        // covers every column.
        if (range.left() == 0)
            ranges.emplace_back(range.top(), range.bottom());
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> spans;
    for (const auto& [top, bottom] : ranges) {
        // Touching or overlapping ranges join: (2,4), (3,6), (7,8) become (2,8), since 7 ≤ 6 + 1.
        if (!spans.empty() && top <= spans.back().second + 1)
            spans.back().second = std::max(spans.back().second, bottom);
        else
            spans.emplace_back(top, bottom);
    }
    return spans;
}

QModelIndex ListView::ItemIndex(int item) const
{
    m_model->PublishRows();
    return m_model->index(item - 1, 0);
}

void ListView::ApplyColumnWidths(int firstSection, int lastSection)
{
    for (int section = firstSection; section <= lastSection; ++section) {
        // 1,000 twips give 66.67 pixels, rounded to 67.
        const double pixels = m_model->ColumnWidthTwips(section + 1) / double(TwipsPerPixel);
        header()->resizeSection(section, qRound(pixels));
    }
}

int ListView::WidestCellWidth(int section) const
{
    // Measuring every text is quick; asking the delegate only for the widest
    // adds the margins and the icon without styling every row.
    const QFontMetrics metrics = fontMetrics();
    int widestRow = -1;
    int widestText = -1;
    for (int row = 0; row < m_model->ItemCount(); ++row) {
        // Section 0 holds the item's own text; section n holds its subitem n.
        const QString cell = section == 0 ? m_model->ItemText(row + 1) : m_model->SubItem(row + 1, section);
        const int text = metrics.horizontalAdvance(cell);
        if (text > widestText) {
            widestText = text;
            widestRow = row;
        }
    }
    return widestRow < 0 ? 0 : sizeHintForIndex(m_model->index(widestRow, section)).width();
}

} // namespace platform

namespace mod_Main {

void ClearSelection(platform::ListView& list)
{
    const int current = list.CurrentItem();
    if (current == 0)
        return;
    list.SetItemSelected(current, false);
    list.SetCurrentItem(0);
}

} // namespace mod_Main
