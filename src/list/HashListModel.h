#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// How the list is counted, here and in platform::ListView: an item is an entry
// of the list numbered from 1, as the list's callers count them (ItemCount(),
// ItemText(item), FindTag returning an item), 0 standing for none; a row is only
// ever Qt's 0-based row of a view (rowCount(), QModelIndex::row()), so item n is
// row n - 1. The class's own members number columns from 1 too, Qt's overrides
// (sort, data, headerData) from 0.

// What the cells of a list column hold. Any column takes any text; a Digest
// column holds hexadecimal texts of digestBytes bytes in one letter case as
// bytes, Count and Time columns take numbers (HashListModel::SetCount, SetTime).
enum class CellForm { Text, Digest, Count, Time };
struct ColumnForm {
    CellForm form = CellForm::Text;
    int digestBytes = 0;
};

// The items of the file list and its columns: the one store of the list's data.
// An item's text is column 1 and its sub-item n is column n + 1. Numbers outside
// the list read as empty and are ignored on writing.
//
// Views learn of added items in batches: at once when none came in the last
// tenth of a second (longer in a long list), otherwise a little later in one
// step, so that a run adding an item per file does not make a view lay out all
// rows after every file.
// ItemCount() is always up to date; rowCount() counts the rows views know of, and
// PublishRows() brings them up to date at once.
//
// A list may hold a million items, so an item keeps its data, not its texts: a
// digest as its bytes, a size or a time as a number, its path as a folder
// shared with the other items of that folder and a name; the texts are made
// when asked for, the same texts the values were given as. A text that a
// column's form cannot hold as a value ("*" aside) is kept as it is.
class HashListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit HashListModel(QObject* parent = nullptr);
    ~HashListModel() override;

    // Adds a column at the end and returns its number; 0 when the key is already
    // taken (an empty key is never taken). Every item gets an empty cell in it.
    int AddColumn(const QString& key, const QString& caption, int widthTwips, ColumnForm form = {});
    // The same, placed as column number column (from 2 on; 1 only in a model
    // without columns), later columns moving right; 0 when the key is taken or
    // the place is not in the list.
    int InsertColumn(int column, const QString& key, const QString& caption, int widthTwips, ColumnForm form = {});
    void ClearColumns();
    int ColumnCount() const;
    // The number of the column with this key; 0 for none.
    int ColumnIndex(const QString& key) const;
    QString ColumnKey(int column) const;
    QString HeaderText(int column) const;
    int ColumnWidthTwips(int column) const;
    Qt::Alignment ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, Qt::Alignment alignment);

    // Adds an item at the end, with an empty cell in every column, and returns its number.
    int AddItem(const QString& text = {});
    // The same with its tag set.
    int AddItem(const QString& text, const QString& tag);
    int ItemCount() const;
    // Later items move up by one.
    void RemoveItem(int item);
    // Removes count items from item on; later items move up.
    void RemoveItems(int item, int count);
    void RemoveAllItems();
    // Removes the items of the spans (first and last item of each, in order, not
    // overlapping) in one step, however many there are; later items move up.
    void RemoveItemSpans(const std::vector<std::pair<int, int>>& spans);
    void PublishRows();

    QString ItemText(int item) const;
    void SetItemText(int item, const QString& text);
    // Sub-items run from 1 to ColumnCount() - 1.
    QString SubItem(int item, int subItem) const;
    void SetSubItem(int item, int subItem, const QString& text);
    // A number shown with the locale's digit groups ("0" for 0); "*" for none.
    void SetCount(int item, int subItem, std::optional<qint64> count);
    // Seconds since the epoch, UTC, shown as local time at that date; "*" for none.
    void SetTime(int item, int subItem, std::optional<qint64> utcSeconds);
    // Whether the sub-item reads "*", or "", without making its text.
    bool IsUnavailable(int item, int subItem) const;
    bool IsEmpty(int item, int subItem) const;
    QString ItemTag(int item) const;
    void SetItemTag(int item, const QString& tag);
    // The kinds of digests an item read from a hash file carried but could not
    // have compared ("BLAKE2b"; "" for none): the item can never pass a check.
    QString ItemUnchecked(int item) const;
    void SetItemUnchecked(int item, const QString& kinds);
    // The item's small image, 1-based in SmallImages(); 0 for none.
    int ItemIcon(int item) const;
    void SetItemIcon(int item, int image);

    // The first item whose tag is exactly this text; 0 for none and for "".
    int FindTag(const QString& tag) const;

    // The images that items show by number, as the view draws them (icons in
    // variants, so that the list needs no picture type); set once by the view.
    void SetSmallImages(const QVariantList& images);

    // Sorts all items once by the texts of a column (0-based, as Qt counts and as
    // the list's sort key does), in the system locale's order without regard to
    // case; items with equal texts keep their order. Later items are appended
    // unsorted.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column {
        QString key;
        QString caption;
        int widthTwips = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        ColumnForm form;
        int offset = 0; // of its cell in a row's record; the first column has none
    };
    enum class TextFrom : quint8 { Own, Tag, Name };
    struct Row {
        std::unique_ptr<quint8[]> cells; // the record of the sub-items, in column order
        std::unique_ptr<QString> ownText; // the text when it is neither the tag nor its name
        quint32 folder = 0;              // in m_folders
        quint32 nameBlock = 0;           // the name in m_nameBlocks
        quint32 nameIndex = 0;
        quint32 nameLength = 0;
        quint32 unchecked = 0;           // in m_texts; 0 is ""
        quint8 icon = 0;
        TextFrom textFrom = TextFrom::Own;
    };

    bool IsItem(int item) const;
    bool IsColumn(int column) const;
    void SetCell(int item, int column, const QString& text);
    void StoreCell(int item, int column, const quint8* cell);
    void EncodeText(const Column& column, const QString& text, quint8* cell);
    QString CellText(const Row& row, int column) const;
    QStringView NameOf(const Row& row) const;
    QString TagOf(const Row& row) const;
    void SetRowText(Row& row, const QString& text);
    quint32 TextId(const QString& text);
    quint32 FolderId(QStringView folder);
    void StoreName(Row& row, QStringView name);
    void Relayout(const std::vector<int>& oldOffsets);
    int CellBytes(const Column& column) const;
    void NoteTag(int row) const;
    bool IsPublished(int item) const;

    QList<Column> m_columns;
    int m_recordBytes = 0;
    std::deque<Row> m_rows;
    QVariantList m_images;
    // Texts the cells hold as they are (error texts, "Not recorded"...), each kept once.
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_textIds;
    // Folders of the rows' paths, with their "/", each kept once; 0 is "".
    std::vector<QString> m_folders;
    QHash<QString, quint32> m_folderIds;
    quint32 m_lastFolder = 0;
    // The rows' names, packed in blocks that never move.
    std::vector<std::unique_ptr<char16_t[]>> m_nameBlocks;
    quint32 m_nameBlockUsed = 0;
    // Tag to the first row (0-based) holding it, so that looking up a path while
    // files are added stays quick; made at the first look-up, rebuilt on demand
    // after rows move.
    mutable QHash<QString, int> m_firstRowOfTag;
    mutable bool m_tagIndexStale = true;
    // The first rows, the ones views have been told of; the rest are new.
    int m_published = 0;
    QTimer m_publishTimer;
    QElapsedTimer m_sincePublished;
};
