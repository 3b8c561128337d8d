#include "list/HashListModel.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace {

constexpr int PublishIntervalMs = 100;

} // namespace

HashListModel::HashListModel(QObject* parent) : QAbstractItemModel(parent)
{
    m_publishTimer.setSingleShot(true);
    connect(&m_publishTimer, &QTimer::timeout, this, &HashListModel::PublishRows);
}

int HashListModel::AddColumn(const QString& key, const QString& caption, int widthTwips)
{
    return InsertColumn(ColumnCount() + 1, key, caption, widthTwips);
}

int HashListModel::InsertColumn(int column, const QString& key, const QString& caption, int widthTwips)
{
    // The first column holds the rows' texts: nothing goes before it.
    const bool fits = column == 1 ? ColumnCount() == 0 : column >= 2 && column <= ColumnCount() + 1;
    if ((!key.isEmpty() && ColumnIndex(key) != 0) || !fits)
        return 0;
    const int at = column - 1;
    beginInsertColumns({}, at, at);
    m_columns.insert(at, {key, caption, widthTwips});
    // A row always has its text, so the first column needs no new cell.
    if (at > 0) {
        for (Row& row : m_rows)
            row.cells.insert(at, QString());
    }
    endInsertColumns();
    return column;
}

void HashListModel::ClearColumns()
{
    if (m_columns.isEmpty())
        return;
    beginRemoveColumns({}, 0, ColumnCount() - 1);
    m_columns.clear();
    for (Row& row : m_rows)
        row.cells.resize(1);
    endRemoveColumns();
}

int HashListModel::ColumnCount() const { return static_cast<int>(m_columns.size()); }

int HashListModel::ColumnIndex(const QString& key) const
{
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        if (m_columns[i].key == key)
            return i + 1;
    }
    return 0;
}

QString HashListModel::ColumnKey(int column) const { return IsColumn(column) ? m_columns[column - 1].key : QString(); }

QString HashListModel::HeaderText(int column) const
{
    return IsColumn(column) ? m_columns[column - 1].caption : QString();
}

int HashListModel::ColumnWidthTwips(int column) const
{
    return IsColumn(column) ? m_columns[column - 1].widthTwips : 0;
}

Qt::Alignment HashListModel::ColumnAlignment(int column) const
{
    return IsColumn(column) ? m_columns[column - 1].alignment : Qt::AlignLeft;
}

void HashListModel::SetColumnAlignment(int column, Qt::Alignment alignment)
{
    if (!IsColumn(column))
        return;
    m_columns[column - 1].alignment = alignment;
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    if (m_published > 0)
        emit dataChanged(index(0, column - 1), index(m_published - 1, column - 1), {Qt::TextAlignmentRole});
}

int HashListModel::AddRow(const QString& text)
{
    Row added;
    added.cells.resize(std::max(1, ColumnCount()));
    added.cells[0] = text;
    m_rows.push_back(std::move(added));
    if (!m_sincePublished.isValid() || m_sincePublished.hasExpired(PublishIntervalMs))
        PublishRows();
    else if (!m_publishTimer.isActive())
        m_publishTimer.start(PublishIntervalMs - int(m_sincePublished.elapsed()));
    return RowCount();
}

int HashListModel::RowCount() const { return static_cast<int>(m_rows.size()); }

void HashListModel::RemoveRow(int row) { RemoveRows(row, 1); }

void HashListModel::RemoveRows(int row, int count)
{
    const int first = row - 1;
    const int last = std::min(first + count, RowCount()) - 1;
    if (first < 0 || first > last)
        return;
    // Rows that views do not know of yet go without a word.
    const int lastPublished = std::min(last, m_published - 1);
    const bool published = first <= lastPublished;
    if (published)
        beginRemoveRows({}, first, lastPublished);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    m_tagIndexStale = true;
    if (published) {
        m_published -= lastPublished - first + 1;
        endRemoveRows();
    }
}

// Views learn of the removal as one change of layout: announcing every span by
// itself makes a view and its selection redo their work once per span.
void HashListModel::RemoveRowSpans(const std::vector<std::pair<int, int>>& spans)
{
    const int count = RowCount();
    std::vector<int> newRowOf(count); // 0-based; -1 for a removed row
    int next = 0;
    auto span = spans.begin();
    for (int row = 0; row < count; ++row) {
        while (span != spans.end() && span->second - 1 < row)
            ++span;
        const bool removed = span != spans.end() && span->first - 1 <= row;
        newRowOf[row] = removed ? -1 : next++;
    }
    if (next == count)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        const int row = newRowOf[old.row()];
        after.append(row < 0 ? QModelIndex() : createIndex(row, old.column()));
    }
    int published = 0;
    std::vector<Row> rows;
    rows.reserve(next);
    for (int row = 0; row < count; ++row) {
        if (newRowOf[row] < 0)
            continue;
        if (row < m_published)
            ++published;
        rows.push_back(std::move(m_rows[row]));
    }
    m_rows = std::move(rows);
    m_published = published;
    m_tagIndexStale = true;
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

void HashListModel::RemoveAllRows()
{
    m_publishTimer.stop();
    const bool published = m_published > 0;
    if (published)
        beginRemoveRows({}, 0, m_published - 1);
    m_rows.clear();
    m_published = 0;
    m_firstRowOfTag.clear();
    m_tagIndexStale = false;
    if (published)
        endRemoveRows();
}

void HashListModel::PublishRows()
{
    m_publishTimer.stop();
    if (m_published == RowCount())
        return;
    beginInsertRows({}, m_published, RowCount() - 1);
    m_published = RowCount();
    endInsertRows();
    m_sincePublished.start();
}

QString HashListModel::Text(int row) const { return IsRow(row) ? m_rows[row - 1].cells[0] : QString(); }

void HashListModel::SetText(int row, const QString& text) { SetCell(row, 1, text); }

QString HashListModel::SubItem(int row, int subItem) const
{
    return IsRow(row) && IsColumn(subItem + 1) && subItem >= 1 ? m_rows[row - 1].cells[subItem] : QString();
}

void HashListModel::SetSubItem(int row, int subItem, const QString& text)
{
    if (subItem >= 1)
        SetCell(row, subItem + 1, text);
}

QString HashListModel::Unchecked(int row) const { return IsRow(row) ? m_rows[row - 1].unchecked : QString(); }

void HashListModel::SetUnchecked(int row, const QString& kinds)
{
    if (IsRow(row))
        m_rows[row - 1].unchecked = kinds;
}

QString HashListModel::Tag(int row) const { return IsRow(row) ? m_rows[row - 1].tag : QString(); }

void HashListModel::SetTag(int row, const QString& tag)
{
    if (!IsRow(row) || m_rows[row - 1].tag == tag)
        return;
    const auto first = m_firstRowOfTag.constFind(m_rows[row - 1].tag);
    // A later row may hold the old tag too; only a rebuild finds it.
    if (first != m_firstRowOfTag.cend() && *first == row - 1)
        m_tagIndexStale = true;
    m_rows[row - 1].tag = tag;
    NoteTag(row - 1);
}

int HashListModel::Icon(int row) const { return IsRow(row) ? m_rows[row - 1].icon : 0; }

void HashListModel::SetIcon(int row, int image)
{
    if (!IsRow(row) || m_rows[row - 1].icon == image)
        return;
    m_rows[row - 1].icon = image;
    if (IsPublished(row) && !m_columns.isEmpty())
        emit dataChanged(index(row - 1, 0), index(row - 1, 0), {Qt::DecorationRole});
}

int HashListModel::FindTag(const QString& tag) const
{
    if (tag.isEmpty())
        return 0;
    if (m_tagIndexStale) {
        m_firstRowOfTag.clear();
        m_tagIndexStale = false;
        for (int i = 0; i < RowCount(); ++i)
            NoteTag(i);
    }
    const auto found = m_firstRowOfTag.constFind(tag);
    return found == m_firstRowOfTag.cend() ? 0 : *found + 1;
}

void HashListModel::SetSmallImages(const QList<QIcon>& images)
{
    m_images = images;
    if (m_published > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_published - 1, 0), {Qt::DecorationRole});
}

void HashListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount() || m_rows.size() < 2)
        return;
    PublishRows();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_rows.size());
    for (const Row& row : m_rows)
        keys.push_back(collator.sortKey(row.cells[column]));

    std::vector<int> sorted(m_rows.size()); // old row numbers in their new order
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const int comparison = keys[a].compare(keys[b]);
        return order == Qt::AscendingOrder ? comparison < 0 : comparison > 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(m_rows.size());
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i)
        newRowOf[sorted[i]] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[old.row()], old.column()));
    changePersistentIndexList(before, after);

    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (int old : sorted)
        rows.push_back(std::move(m_rows[old]));
    m_rows = std::move(rows);
    m_tagIndexStale = true;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex HashListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= m_published || column < 0 || column >= ColumnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex HashListModel::parent(const QModelIndex&) const { return {}; }

int HashListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_published; }

int HashListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant HashListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[index.column()];
    case Qt::TextAlignmentRole:
        return static_cast<int>(m_columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (index.column() == 0 && row.icon >= 1 && row.icon <= m_images.size())
            return m_images[row.icon - 1];
        return {};
    default:
        return {};
    }
}

QVariant HashListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_columns[section].caption;
    case Qt::TextAlignmentRole:
        return static_cast<int>(m_columns[section].alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags HashListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool HashListModel::IsRow(int row) const { return row >= 1 && row <= RowCount(); }

bool HashListModel::IsPublished(int row) const { return row <= m_published; }

bool HashListModel::IsColumn(int column) const { return column >= 1 && column <= ColumnCount(); }

void HashListModel::SetCell(int row, int column, const QString& text)
{
    if (!IsRow(row) || column < 1 || column > m_rows[row - 1].cells.size())
        return;
    QString& cell = m_rows[row - 1].cells[column - 1];
    if (cell == text)
        return;
    cell = text;
    if (IsPublished(row) && IsColumn(column))
        emit dataChanged(index(row - 1, column - 1), index(row - 1, column - 1), {Qt::DisplayRole});
}

void HashListModel::NoteTag(int row) const
{
    // New rows have no tag until they get their path; keeping "" out of the
    // index spares a rebuild for every row added.
    if (m_tagIndexStale || m_rows[row].tag.isEmpty())
        return;
    const auto first = m_firstRowOfTag.find(m_rows[row].tag);
    if (first == m_firstRowOfTag.end())
        m_firstRowOfTag.insert(m_rows[row].tag, row);
    else if (*first > row)
        *first = row;
}
