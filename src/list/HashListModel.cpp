/*
 * Table model holding the file list in compact form and telling Qt views about it in batches.
 * Column 0 is each row's text. Every other column has a fixed-size cell in a per-row byte record;
 * its first byte is a CellState, followed by raw digest bytes, a 64-bit count or time, or the id
 * of an interned text. Tags are split into an interned folder and a name copied into shared
 * character blocks, and a row text equal to the tag or name is rebuilt from them on demand. Added
 * rows stay hidden from views until PublishRows announces them, and the API's 1-based item and
 * column numbers map onto Qt's 0-based indexes.
 */
#include "list/HashListModel.h"

#include "platform/posix/mod_Main.h"

#include <QCollator>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// The shortest wait between two announcements of new rows, in milliseconds.
constexpr int PublishIntervalMs = 100;

// Views lay out every row again when told of new ones: the longer the list,
// the longer between announcements, so that laying it out stays a small share
// of a long run (1,000,000 rows: every second).
int PublishInterval(int rows) { return std::max(PublishIntervalMs, rows / 1000); }

// What the first byte of a cell says of the rest.
enum CellState : quint8 {
    Empty = 0,
    Unavailable, // "*"
    Held,        // an id in the texts kept
    Value,       // a number, or a digest's bytes shown in upper case
    ValueLower,  // a digest's bytes shown in lower case
};

// Characters per name block; a name that does not fit in what is left of the current block starts
// a new one.
constexpr quint32 NameBlockChars = 1 << 16;
// The largest digest kept as bytes; it also sizes the scratch cell in SetCell, since 1 + 64 is the
// largest cell of any form.
constexpr int MaxDigestBytes = 64;

QString HexText(const quint8* bytes, int count, bool lower)
{
    static constexpr char Upper[] = "0123456789ABCDEF";
    static constexpr char Lower[] = "0123456789abcdef";
    const char* digits = lower ? Lower : Upper;
    // Two hex digits per byte, high nibble first: byte 0x3F gives "3F" or "3f".
    QString text(2 * count, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < count; ++i) {
        *out++ = QLatin1Char(digits[bytes[i] >> 4]);
        *out++ = QLatin1Char(digits[bytes[i] & 15]);
    }
    return text;
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The bytes of a digest text in one letter case: Value for upper case (or no
// letters), ValueLower for lower case, Empty for anything else.
CellState ParseDigest(const QString& text, int bytes, quint8* out)
{
    // A wrong length rules the text out before any digit is read: a 32-byte digest needs exactly
    // 64 characters.
    if (text.size() != 2 * bytes)
        return Empty;
    bool upper = false;
    bool lower = false;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int digit = HexDigit(c);
        if (digit < 0)
            return Empty;
        upper = upper || (c >= u'A' && c <= u'F');
        lower = lower || (c >= u'a' && c <= u'f');
        // Even positions set a byte to its high nibble, clearing the low bits; odd positions add
        // the low nibble.
        if (i % 2 == 0)
            out[i / 2] = quint8(digit << 4);
        else
            out[i / 2] |= quint8(digit);
    }
    // Mixed case cannot be rebuilt from bytes and one case flag, so such text is held as text
    // instead.
    if (upper && lower)
        return Empty;
    return lower ? ValueLower : Value;
}

// memcpy reads and writes values at any offset in a record, where cells are not aligned for their
// types.
template <typename T> T Load(const quint8* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T> void Store(quint8* at, T value) { std::memcpy(at, &value, sizeof value); }

} // namespace

HashListModel::HashListModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_publishTimer.setSingleShot(true);
    connect(&m_publishTimer, &QTimer::timeout, this, &HashListModel::PublishRows);
    // Entry 0 of the texts and of the folders is the empty string, so id 0 reads back as empty: an
    // unchecked list of 0 or a folder of 0 means none.
    m_texts.emplace_back();
    m_textIds.insert(QString(), 0);
    m_folders.emplace_back();
    m_folderIds.insert(QString(), 0);
}

HashListModel::~HashListModel() = default;

// Appends after the last column; like InsertColumn, it returns 0 when the key is already taken.
int HashListModel::AddColumn(const QString& key, const QString& caption, int widthTwips, ColumnForm form)
{
    return InsertColumn(ColumnCount() + 1, key, caption, widthTwips, form);
}

int HashListModel::InsertColumn(int column, const QString& key, const QString& caption, int widthTwips,
                                ColumnForm form)
{
    // The first column holds the rows' texts: nothing goes before it.
    const bool fits = column == 1 ? ColumnCount() == 0 : column >= 2 && column <= ColumnCount() + 1;
    // A non-empty key must be unique, and empty keys never match in ColumnIndex, so any number of
    // keyless columns may exist. A failure returns 0 and changes nothing.
    if ((!key.isEmpty() && ColumnIndex(key) != 0) || !fits)
        return 0;
    // Digests longer than any kind the program knows are kept as texts.
    if (form.form == CellForm::Digest && (form.digestBytes < 1 || form.digestBytes > MaxDigestBytes))
        form = {};
    const int at = column - 1;
    beginInsertColumns({}, at, at);
    // Maps each new column index to its old cell offset, skipping column 0, which has no cell.
    // Inserting at column 3 (at = 2) moves old index 2 to 3, and new index 2 keeps -1, so Relayout
    // leaves it empty.
    std::vector<int> oldOffsets(m_columns.size() + 1, -1);
    for (int i = 1; i < ColumnCount(); ++i)
        oldOffsets[i < at ? i : i + 1] = m_columns[i].offset;
    m_columns.insert(at, {key, caption, widthTwips, Qt::AlignLeft, form, 0});
    Relayout(oldOffsets);
    endInsertColumns();
    return column;
}

int HashListModel::CellBytes(const Column& column) const
{
    switch (column.form.form) {
    case CellForm::Digest:
        // A digest cell has room for at least a text id, because text that does not parse as this
        // digest is held by id in the same cell.
        return 1 + std::max<int>(sizeof(quint32), column.form.digestBytes);
    case CellForm::Count:
    case CellForm::Time:
        return 1 + sizeof(qint64);
    case CellForm::Text:
        break;
    }
    return 1 + sizeof(quint32);
}

// Gives every column after the first its place in a row's record and moves
// each row's cells there from their old places (-1: a new column, empty).
void HashListModel::Relayout(const std::vector<int>& oldOffsets)
{
    int offset = 0;
    for (int i = 1; i < ColumnCount(); ++i) {
        m_columns[i].offset = offset;
        offset += CellBytes(m_columns[i]);
    }
    // Column 0 takes no bytes, so a list with only the text column has a record size of 0 and rows
    // with no cell buffer.
    m_recordBytes = offset;
    for (Row& row : m_rows) {
        // make_unique for an array zero-fills the buffer, so every new or moved-to cell starts as
        // Empty.
        std::unique_ptr<quint8[]> cells = m_recordBytes > 0 ? std::make_unique<quint8[]>(m_recordBytes) : nullptr;
        for (int i = 1; i < ColumnCount(); ++i) {
            // Rows made while there were no cells have no buffer, so there is nothing to copy from
            // them.
            if (oldOffsets[i] >= 0 && row.cells)
                std::memcpy(cells.get() + m_columns[i].offset, row.cells.get() + oldOffsets[i],
                            CellBytes(m_columns[i]));
        }
        row.cells = std::move(cells);
    }
}

void HashListModel::ClearColumns()
{
    if (m_columns.isEmpty())
        return;
    beginRemoveColumns({}, 0, ColumnCount() - 1);
    m_columns.clear();
    Relayout({});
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
    // Only rows the views already know get a data change; unpublished rows are read fresh once
    // announced.
    if (m_published > 0)
        emit dataChanged(index(0, column - 1), index(m_published - 1, column - 1), {Qt::TextAlignmentRole});
}

int HashListModel::AddItem(const QString& text) { return AddItem(text, QString()); }

int HashListModel::AddItem(const QString& text, const QString& tag)
{
    Row& added = m_rows.emplace_back();
    // The zero-filled record makes every cell of the new row Empty.
    if (m_recordBytes > 0)
        added.cells = std::make_unique<quint8[]>(m_recordBytes);
    // The tag splits at its last slash, and the folder keeps the slash: "/data/a.bin" gives folder
    // "/data/" and name "a.bin". With no slash, slash is -1, so the folder is empty and the name
    // is the whole tag.
    const qsizetype slash = tag.lastIndexOf(u'/');
    added.folder = FolderId(QStringView(tag).left(slash + 1));
    StoreName(added, QStringView(tag).mid(slash + 1));
    // The text is set after the folder and name, because SetRowText compares it with them.
    SetRowText(added, text);
    NoteTag(ItemCount() - 1);
    // Rows are announced at once when nothing was announced yet or the interval since the last
    // announcement is over. Otherwise one single-shot timer covers the rest of the interval, so a
    // burst of rows becomes one insertion.
    const int interval = PublishInterval(m_published);
    if (!m_sincePublished.isValid() || m_sincePublished.hasExpired(interval))
        PublishRows();
    else if (!m_publishTimer.isActive())
        m_publishTimer.start(interval - int(m_sincePublished.elapsed()));
    // The new row's 1-based number.
    return ItemCount();
}

int HashListModel::ItemCount() const { return static_cast<int>(m_rows.size()); }

void HashListModel::RemoveItem(int item) { RemoveItems(item, 1); }

void HashListModel::RemoveItems(int item, int count)
{
    const int first = item - 1;
    // A count past the end is clipped to the last row; a start outside the list, or a count of 0
    // or less, does nothing.
    const int last = std::min(first + count, ItemCount()) - 1;
    if (first < 0 || first > last)
        return;
    // Rows that views do not know of yet go without a word.
    const int lastPublished = std::min(last, m_published - 1);
    // Published rows are always a prefix of the list, so the announced part runs from first to
    // lastPublished.
    const bool published = first <= lastPublished;
    if (published)
        beginRemoveRows({}, first, lastPublished);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    // The numbers of the rows after the removed ones change, so the tag index is rebuilt at the
    // next FindTag.
    m_tagIndexStale = true;
    if (published) {
        m_published -= lastPublished - first + 1;
        endRemoveRows();
    }
}

// Views learn of the removal as one change of layout: announcing every span by
// itself makes a view and its selection redo their work once per span.
void HashListModel::RemoveItemSpans(const std::vector<std::pair<int, int>>& spans)
{
    const int count = ItemCount();
    std::vector<int> newRowOf(count); // 0-based; -1 for a removed row
    int next = 0;
    auto span = spans.begin();
    for (int row = 0; row < count; ++row) {
        // Spans are 1-based, inclusive and in ascending order, because the cursor only moves
        // forward: span (2, 3) over 5 rows gives newRowOf {0, -1, -1, 1, 2}.
        while (span != spans.end() && span->second - 1 < row)
            ++span;
        const bool removed = span != spans.end() && span->first - 1 <= row;
        newRowOf[row] = removed ? -1 : next++;
    }
    // When nothing is removed, no layout change is announced.
    if (next == count)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        const int row = newRowOf[old.row()];
        // Persistent indexes on removed rows become invalid; the others follow their row.
        after.append(row < 0 ? QModelIndex() : createIndex(row, old.column()));
    }
    int published = 0;
    std::deque<Row> rows;
    for (int row = 0; row < count; ++row) {
        if (newRowOf[row] < 0)
            continue;
        // Kept rows that views already knew stay published; the rest are still announced later by
        // PublishRows.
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

void HashListModel::RemoveAllItems()
{
    // Stops any pending announcement, since no rows remain to publish.
    m_publishTimer.stop();
    const bool published = m_published > 0;
    if (published)
        beginRemoveRows({}, 0, m_published - 1);
    m_rows.clear();
    m_published = 0;
    m_firstRowOfTag.clear();
    m_tagIndexStale = true;
    // Nothing refers to the texts, folders and names kept any more.
    m_texts.resize(1);
    m_textIds.clear();
    m_textIds.insert(QString(), 0);
    m_folders.resize(1);
    m_folderIds.clear();
    m_folderIds.insert(QString(), 0);
    // The last-folder shortcut must point back at entry 0, because the folder ids past it no
    // longer exist.
    m_lastFolder = 0;
    m_nameBlocks.clear();
    m_nameBlockUsed = 0;
    if (published)
        endRemoveRows();
}

void HashListModel::PublishRows()
{
    // A direct call makes the pending timer unnecessary.
    m_publishTimer.stop();
    if (m_published == ItemCount())
        return;
    beginInsertRows({}, m_published, ItemCount() - 1);
    m_published = ItemCount();
    endInsertRows();
    // The interval checked in AddItem is measured from here.
    m_sincePublished.start();
}

QString HashListModel::ItemText(int item) const { return IsItem(item) ? CellText(m_rows[item - 1], 0) : QString(); }

void HashListModel::SetItemText(int item, const QString& text) { SetCell(item, 1, text); }

QString HashListModel::SubItem(int item, int subItem) const
{
    // Sub-item 0 is refused; the row text is read through ItemText.
    return IsItem(item) && IsColumn(subItem + 1) && subItem >= 1 ? CellText(m_rows[item - 1], subItem) : QString();
}

void HashListModel::SetSubItem(int item, int subItem, const QString& text)
{
    if (subItem >= 1)
        SetCell(item, subItem + 1, text);
}

void HashListModel::SetCount(int item, int subItem, std::optional<qint64> count)
{
    if (!IsItem(item) || subItem < 1 || !IsColumn(subItem + 1))
        return;
    quint8 cell[1 + sizeof(qint64)] = {};
    // A column of another form takes the count as formatted text, or "*" when there is none.
    if (m_columns[subItem].form.form != CellForm::Count)
        return SetSubItem(item, subItem, count ? mod_Main::FormatCount(*count) : QStringLiteral("*"));
    // The number is stored with Value, or zero with Unavailable, so equal states have equal bytes
    // for the comparison in StoreCell.
    cell[0] = count ? Value : Unavailable;
    Store(cell + 1, count.value_or(0));
    StoreCell(item, subItem + 1, cell);
}

void HashListModel::SetTime(int item, int subItem, std::optional<qint64> utcSeconds)
{
    if (!IsItem(item) || subItem < 1 || !IsColumn(subItem + 1))
        return;
    quint8 cell[1 + sizeof(qint64)] = {};
    if (m_columns[subItem].form.form != CellForm::Time)
        return SetSubItem(item, subItem, mod_Main::FormatFileTime(utcSeconds));
    cell[0] = utcSeconds ? Value : Unavailable;
    Store(cell + 1, utcSeconds.value_or(0));
    StoreCell(item, subItem + 1, cell);
}

bool HashListModel::IsUnavailable(int item, int subItem) const
{
    if (!IsItem(item) || subItem < 1 || !IsColumn(subItem + 1))
        return false;
    // Only the state byte of the cell is read.
    return m_rows[item - 1].cells[m_columns[subItem].offset] == Unavailable;
}

bool HashListModel::IsEmpty(int item, int subItem) const
{
    if (!IsItem(item) || subItem < 1 || !IsColumn(subItem + 1))
        return true;
    // Positions outside the list or the columns count as empty.
    return m_rows[item - 1].cells[m_columns[subItem].offset] == Empty;
}

QString HashListModel::ItemUnchecked(int item) const
{
    return IsItem(item) ? m_texts[m_rows[item - 1].unchecked] : QString();
}

void HashListModel::SetItemUnchecked(int item, const QString& kinds)
{
    // An empty list is stored as id 0, which reads back as the empty text.
    if (IsItem(item))
        m_rows[item - 1].unchecked = kinds.isEmpty() ? 0 : TextId(kinds);
}

QString HashListModel::ItemTag(int item) const { return IsItem(item) ? TagOf(m_rows[item - 1]) : QString(); }

void HashListModel::SetItemTag(int item, const QString& tag)
{
    if (!IsItem(item))
        return;
    Row& changed = m_rows[item - 1];
    const QString old = TagOf(changed);
    if (old == tag)
        return;
    const auto first = m_firstRowOfTag.constFind(old);
    // A later item may hold the old tag too; only a rebuild finds it.
    if (first != m_firstRowOfTag.cend() && *first == item - 1)
        m_tagIndexStale = true;
    // The text stays what it was, whatever it was made from.
    const QString text = CellText(changed, 0);
    const qsizetype slash = tag.lastIndexOf(u'/');
    changed.folder = FolderId(QStringView(tag).left(slash + 1));
    StoreName(changed, QStringView(tag).mid(slash + 1));
    // The text is reapplied against the new folder and name: a text that came from the old tag or
    // name is kept as its own copy unless it matches the new ones.
    SetRowText(changed, text);
    // The new tag is recorded unless the index is already due for a rebuild.
    NoteTag(item - 1);
}

int HashListModel::ItemIcon(int item) const { return IsItem(item) ? m_rows[item - 1].icon : 0; }

void HashListModel::SetItemIcon(int item, int image)
{
    if (!IsItem(item) || m_rows[item - 1].icon == image)
        return;
    m_rows[item - 1].icon = quint8(image);
    // With no columns there is no valid index for a view to refresh.
    if (IsPublished(item) && !m_columns.isEmpty())
        emit dataChanged(index(item - 1, 0), index(item - 1, 0), {Qt::DecorationRole});
}

int HashListModel::FindTag(const QString& tag) const
{
    if (tag.isEmpty())
        return 0;
    // A stale index is rebuilt from every row. NoteTag keeps the lowest row for each tag, so a
    // duplicated tag finds its first row.
    if (m_tagIndexStale) {
        m_firstRowOfTag.clear();
        m_tagIndexStale = false;
        for (int i = 0; i < ItemCount(); ++i)
            NoteTag(i);
    }
    const auto found = m_firstRowOfTag.constFind(tag);
    // Stored rows are 0-based; the result is 1-based, with 0 for no match.
    return found == m_firstRowOfTag.cend() ? 0 : *found + 1;
}

void HashListModel::SetSmallImages(const QVariantList& images)
{
    m_images = images;
    // Image numbers index this list from 1, since data reads images[icon - 1].
    if (m_published > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_published - 1, 0), {Qt::DecorationRole});
}

void HashListModel::sort(int column, Qt::SortOrder order)
{
    // column is a 0-based Qt section; with fewer than two rows there is nothing to order.
    if (column < 0 || column >= ColumnCount() || m_rows.size() < 2)
        return;
    // Every row is announced first, so the layout change covers all rows and every persistent
    // index maps to a row.
    PublishRows();
    QCollator collator;
    // Keys are built from each cell's display text, compared without case, so counts and times
    // sort by their formatted text.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_rows.size());
    for (const Row& row : m_rows)
        keys.push_back(collator.sortKey(CellText(row, column)));

    std::vector<int> sorted(m_rows.size()); // old row numbers in their new order
    std::iota(sorted.begin(), sorted.end(), 0);
    // A stable sort keeps equal texts in their old order in both directions, because descending
    // flips the test rather than reversing the result.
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

    std::deque<Row> rows;
    for (int old : sorted)
        rows.push_back(std::move(m_rows[old]));
    m_rows = std::move(rows);
    // Row numbers changed, so the tag index is rebuilt at the next FindTag.
    m_tagIndexStale = true;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Views see only published rows.
int HashListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_published; }

int HashListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant HashListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    // Views ask only for rows below m_published, and all of those are in m_rows.
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return CellText(row, index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(m_columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::DecorationRole:
        // An icon of 0, or one past the end of the image list, shows nothing.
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

bool HashListModel::IsItem(int item) const { return item >= 1 && item <= ItemCount(); }

// Published rows are a prefix, so any valid item up to m_published is one the views know.
bool HashListModel::IsPublished(int item) const { return item <= m_published; }

bool HashListModel::IsColumn(int column) const { return column >= 1 && column <= ColumnCount(); }

void HashListModel::SetCell(int item, int column, const QString& text)
{
    if (!IsItem(item) || !IsColumn(column))
        return;
    if (column > 1) {
        // Large enough for any cell. It is zero-filled so that the unused bytes of smaller
        // encodings compare equal in StoreCell.
        quint8 cell[1 + MaxDigestBytes] = {};
        EncodeText(m_columns[column - 1], text, cell);
        StoreCell(item, column, cell);
        return;
    }
    Row& changed = m_rows[item - 1];
    // An unchanged text neither rewrites the row nor notifies views.
    if (CellText(changed, 0) == text)
        return;
    SetRowText(changed, text);
    if (IsPublished(item))
        emit dataChanged(index(item - 1, 0), index(item - 1, 0), {Qt::DisplayRole});
}

void HashListModel::StoreCell(int item, int column, const quint8* cell)
{
    const Column& at = m_columns[column - 1];
    quint8* stored = m_rows[item - 1].cells.get() + at.offset;
    const int bytes = CellBytes(at);
    // Equal bytes mean no change, so views get no needless update.
    if (std::memcmp(stored, cell, bytes) == 0)
        return;
    std::memcpy(stored, cell, bytes);
    if (IsPublished(item))
        emit dataChanged(index(item - 1, column - 1), index(item - 1, column - 1), {Qt::DisplayRole});
}

// The cell as a value of its column's form where the text is one, else as the text.
void HashListModel::EncodeText(const Column& column, const QString& text, quint8* cell)
{
    if (text.isEmpty()) {
        cell[0] = Empty;
        return;
    }
    if (text == u"*") {
        cell[0] = Unavailable;
        return;
    }
    if (column.form.form == CellForm::Digest) {
        const CellState state = ParseDigest(text, column.form.digestBytes, cell + 1);
        if (state != Empty) {
            cell[0] = state;
            return;
        }
        // A failed parse may have written some bytes; clearing them keeps the stored bytes, and
        // the comparison in StoreCell, determined by the text alone.
        std::memset(cell + 1, 0, column.form.digestBytes);
    }
    cell[0] = Held;
    // Any other text, including text in a count or time column, is interned and kept by id.
    Store(cell + 1, TextId(text));
}

QString HashListModel::CellText(const Row& row, int column) const
{
    if (column == 0) {
        switch (row.textFrom) {
        case TextFrom::Tag:
            return TagOf(row);
        case TextFrom::Name:
            return NameOf(row).toString();
        case TextFrom::Own:
            break;
        }
        return row.ownText ? *row.ownText : QString();
    }
    const Column& at = m_columns[column];
    const quint8* cell = row.cells.get() + at.offset;
    switch (cell[0]) {
    case Unavailable:
        return QStringLiteral("*");
    case Held:
        return m_texts[Load<quint32>(cell + 1)];
    case Value:
    case ValueLower:
        switch (at.form.form) {
        case CellForm::Digest:
            return HexText(cell + 1, at.form.digestBytes, cell[0] == ValueLower);
        case CellForm::Count:
            return mod_Main::FormatCount(Load<qint64>(cell + 1));
        case CellForm::Time:
            return mod_Main::FormatFileTime(Load<qint64>(cell + 1));
        case CellForm::Text:
            break;
        }
        break;
    default:
        break;
    }
    return QString();
}

QStringView HashListModel::NameOf(const Row& row) const
{
    // Rows with no name skip the block lookup, because StoreName does not set their block or
    // index.
    if (row.nameLength == 0)
        return {};
    return QStringView(m_nameBlocks[row.nameBlock].get() + row.nameIndex, qsizetype(row.nameLength));
}

QString HashListModel::TagOf(const Row& row) const
{
    const QString& folder = m_folders[row.folder];
    const QStringView name = NameOf(row);
    QString tag;
    tag.reserve(folder.size() + name.size());
    tag.append(folder);
    tag.append(name);
    return tag;
}

// A text that is the row's tag or its name is made from them when asked for.
void HashListModel::SetRowText(Row& row, const QString& text)
{
    row.ownText.reset();
    const QString& folder = m_folders[row.folder];
    const QStringView name = NameOf(row);
    // Text equal to the name is derived from it, unless the row has no tag at all, where empty
    // text is simply no text. With tag "/data/a.bin", "a.bin" becomes Name and "/data/a.bin"
    // becomes Tag. When the folder is empty the tag equals the name, which the first test already
    // covers.
    if (text.size() == name.size() && QStringView(text) == name && (!folder.isEmpty() || !name.isEmpty()))
        row.textFrom = TextFrom::Name;
    else if (text.size() == folder.size() + name.size() && text.startsWith(folder) && QStringView(text).mid(folder.size()) == name
             && !folder.isEmpty())
        row.textFrom = TextFrom::Tag;
    else {
        row.textFrom = TextFrom::Own;
        // An empty own text is kept as no pointer at all.
        if (!text.isEmpty())
            row.ownText = std::make_unique<QString>(text);
    }
}

quint32 HashListModel::TextId(const QString& text)
{
    const auto found = m_textIds.constFind(text);
    if (found != m_textIds.cend())
        return *found;
    // Ids are positions in m_texts, and texts are only dropped by RemoveAllItems, so an id stays
    // valid while rows remain.
    const quint32 id = quint32(m_texts.size());
    m_texts.push_back(text);
    m_textIds.insert(text, id);
    return id;
}

quint32 HashListModel::FolderId(QStringView folder)
{
    // The rows of a run come folder by folder: the last folder is the likely one.
    if (QStringView(m_folders[m_lastFolder]) == folder)
        return m_lastFolder;
    const QString key = folder.toString();
    auto found = m_folderIds.constFind(key);
    if (found == m_folderIds.cend()) {
        found = m_folderIds.insert(key, quint32(m_folders.size()));
        m_folders.push_back(key);
    }
    m_lastFolder = *found;
    return m_lastFolder;
}

void HashListModel::StoreName(Row& row, QStringView name)
{
    row.nameLength = quint32(name.size());
    if (name.isEmpty())
        return;
    const quint32 length = quint32(name.size());
    // A name starts a new block when none exists or the rest of the current block is too short,
    // and the old block's unused tail stays unused. With 65,530 characters used, a 10-character
    // name opens a new block; a 70,000-character name gets a block of 70,000 and leaves the used
    // count above the block size.
    if (m_nameBlocks.empty() || m_nameBlockUsed + length > NameBlockChars) {
        // A name longer than a block gets a block of its own; the next name starts another.
        m_nameBlocks.push_back(std::make_unique<char16_t[]>(std::max(length, NameBlockChars)));
        m_nameBlockUsed = 0;
    }
    row.nameBlock = quint32(m_nameBlocks.size() - 1);
    row.nameIndex = m_nameBlockUsed;
    // Rows refer to their name by block, index and length only, so the block must outlive every
    // row pointing into it.
    std::memcpy(m_nameBlocks.back().get() + m_nameBlockUsed, name.utf16(), length * sizeof(char16_t));
    m_nameBlockUsed += length;
}

void HashListModel::NoteTag(int row) const
{
    // New rows have no tag until they get their path; keeping "" out of the
    // index spares a rebuild for every row added. The index is made at the
    // first look-up only: most lists are never searched by path.
    if (m_tagIndexStale || m_rows[row].nameLength + m_rows[row].folder == 0)
        return;
    const QString tag = TagOf(m_rows[row]);
    // An entry is only replaced by an earlier row, so the index keeps each tag's first row
    // whatever order the rows are noted in.
    const auto first = m_firstRowOfTag.find(tag);
    if (first == m_firstRowOfTag.end())
        m_firstRowOfTag.insert(tag, row);
    else if (*first > row)
        *first = row;
}
