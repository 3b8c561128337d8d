#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

// The rows of the file list and its columns: the one store of the list's data.
// Rows and columns are numbered from 1, as the list's callers count them; a row's
// text is column 1 and its sub-item n is column n + 1. Numbers outside the list
// read as empty and are ignored on writing.
//
// Views learn of added rows in batches: at once when none came in the last
// tenth of a second, otherwise a little later in one step, so that a run adding
// a row per file does not make a view lay out all rows after every file.
// RowCount() is always up to date; rowCount() counts the rows views know of, and
// PublishRows() brings them up to date at once.
class HashListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit HashListModel(QObject* parent = nullptr);

    // Adds a column at the end and returns its number; 0 when the key is already
    // taken (an empty key is never taken). Every row gets an empty cell in it.
    int AddColumn(const QString& key, const QString& caption, int widthTwips);
    // The same, placed as column number column (from 2 on; 1 only in a model
    // without columns), later columns moving right; 0 when the key is taken or
    // the place is not in the list.
    int InsertColumn(int column, const QString& key, const QString& caption, int widthTwips);
    void ClearColumns();
    int ColumnCount() const;
    // The number of the column with this key; 0 for none.
    int ColumnIndex(const QString& key) const;
    QString ColumnKey(int column) const;
    QString HeaderText(int column) const;
    int ColumnWidthTwips(int column) const;
    Qt::Alignment ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, Qt::Alignment alignment);

    // Adds a row at the end, with an empty cell in every column, and returns its number.
    int AddRow(const QString& text = {});
    int RowCount() const;
    // Later rows move up by one.
    void RemoveRow(int row);
    // Removes count rows from row on; later rows move up.
    void RemoveRows(int row, int count);
    void RemoveAllRows();
    // Removes the rows of the spans (first and last row of each, in order, not
    // overlapping) in one step, however many there are; later rows move up.
    void RemoveRowSpans(const std::vector<std::pair<int, int>>& spans);
    void PublishRows();

    QString Text(int row) const;
    void SetText(int row, const QString& text);
    // Sub-items run from 1 to ColumnCount() - 1.
    QString SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const QString& text);
    QString Tag(int row) const;
    void SetTag(int row, const QString& tag);
    // The kinds of digests a row read from a hash file carried but could not
    // have compared ("BLAKE2b"; "" for none): the row can never pass a check.
    QString Unchecked(int row) const;
    void SetUnchecked(int row, const QString& kinds);
    // The row's small image, 1-based in SmallImages(); 0 for none.
    int Icon(int row) const;
    void SetIcon(int row, int image);

    // The first row whose tag is exactly this text; 0 for none and for "".
    int FindTag(const QString& tag) const;

    // The images that rows show by number; set once by the view.
    void SetSmallImages(const QList<QIcon>& images);

    // Sorts all rows once by the texts of a column (0-based, as Qt counts and as
    // the list's sort key does), in the system locale's order without regard to
    // case; rows with equal texts keep their order. Later rows are appended
    // unsorted.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Column {
        QString key;
        QString caption;
        int widthTwips = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    struct Row {
        QList<QString> cells; // the text, then the sub-items
        QString tag;
        QString unchecked;
        int icon = 0;
    };

    bool IsRow(int row) const;
    bool IsColumn(int column) const;
    void SetCell(int row, int column, const QString& text);
    void NoteTag(int row) const;
    bool IsPublished(int row) const;

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    QList<QIcon> m_images;
    // Tag to the first row (0-based) holding it, so that looking up a path while
    // files are added stays quick; rebuilt on demand after rows move.
    mutable QHash<QString, int> m_firstRowOfTag;
    mutable bool m_tagIndexStale = false;
    // The first rows, the ones views have been told of; the rest are new.
    int m_published = 0;
    QTimer m_publishTimer;
    QElapsedTimer m_sincePublished;
};
