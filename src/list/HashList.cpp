/*
 * Builds the file list's column layout on a HashListModel and applies list-wide changes to its
 * rows. The layout is File, then the selected digests in DigestKinds order, then four fixed
 * trailing columns. The positions of size, times and result are therefore computed back from the
 * column count rather than stored, which keeps them right after InsertDigestColumn adds a digest.
 * Sub-item n is column n + 1 of the model. Size and time cells come either from the facts the
 * digest pass recorded or from a fresh query of the path.
 */
#include "list/HashList.h"

#include "platform/posix/mod_Main.h"
#include "platform/posix/FileFacts.h"
#include "settings/Settings.h"

namespace HashList {

namespace {

// The text the model stores as its unavailable cell state rather than as a held text.
const QString Unavailable = QStringLiteral("*");

// The columns after the digests, in order; the sub-item positions below follow it.
struct FixedColumn {
    const char* caption;
    int widthTwips;
    CellForm form;
};
constexpr FixedColumn FileColumn{"File", 2500, CellForm::Text};
constexpr FixedColumn TrailingColumns[] = {{"Size", 1500, CellForm::Count},
                                           {"Creation Time", 2500, CellForm::Time},
                                           {"Write Time", 2500, CellForm::Time},
                                           {"Result", 1500, CellForm::Text}};

QString FromView(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// Digest columns carry their byte count so the model can keep valid digests as raw bytes.
ColumnForm DigestForm(const DigestKindInfo& kind) { return {CellForm::Digest, kind.digestBytes}; }

} // namespace

void InitLVColumn(HashListModel& model)
{
    model.ClearColumns();
    model.AddColumn({}, QString::fromLatin1(FileColumn.caption), FileColumn.widthTwips, {FileColumn.form});
    for (const DigestKindInfo& kind : DigestKinds) {
        if (DigestSelection[kind.selectionIndex])
            model.AddColumn(FromView(kind.columnKey), FromView(kind.name), kind.columnWidthTwips, DigestForm(kind));
    }
    for (const FixedColumn& column : TrailingColumns)
        model.AddColumn({}, QString::fromLatin1(column.caption), column.widthTwips, {column.form});
    // SizeSubItem gives a sub-item, so + 1 gives its column number: with two digests there are 7
    // columns, and Size is sub-item 3, column 4.
    model.SetColumnAlignment(SizeSubItem(model) + 1, Qt::AlignRight);
}

void SetLvwIcon(HashListModel& model, int row, bool IsHashFile)
{
    if (IsHashFile) {
        model.SetItemIcon(row, ImageHashFile);
        return;
    }
    bool failed = false;
    // Sub-items 1 to WriteTimeSubItem cover the digests, the size and both times but not Result;
    // the loop stops at the first "*".
    for (int subItem = 1; subItem <= WriteTimeSubItem(model) && !failed; ++subItem)
        failed = model.IsUnavailable(row, subItem);
    model.SetItemIcon(row, failed ? ImageFailed : ImageComputed);
}

namespace {

void SetFacts(HashListModel& model, int row, std::optional<qint64> size, const std::optional<platform::FileTimes>& times)
{
    model.SetCount(row, SizeSubItem(model), size);
    // Times that were found but have no birth time get the NoCreationTime text instead of "*".
    // With no times at all, both cells get nullopt, which a Time column stores as "*".
    if (times && !times->birth)
        model.SetSubItem(row, CreationTimeSubItem(model), mod_Main::NoCreationTime);
    else
        model.SetTime(row, CreationTimeSubItem(model), times ? times->birth : std::nullopt);
    model.SetTime(row, WriteTimeSubItem(model), times ? times->write : std::nullopt);
}

} // namespace

void SetFileFacts(HashListModel& model, int row, const mod_Hash::FileHashes& hashes, const QString& path)
{
    // Facts recorded by the digest pass are used when present; only when it opened nothing is the
    // path queried now.
    if (hashes.facts)
        SetFacts(model, row, hashes.facts->size, hashes.facts->times);
    else
        SetFileFacts(model, row, path);
}

void SetFileFacts(HashListModel& model, int row, const QString& path)
{
    const platform::ReadableFileFacts found = platform::QueryReadableFile(path);
    const bool regular = found.type == platform::FileType::Regular;
    // Only a regular file gets a size; anything else shows "*" for size, while its times are
    // passed on as found.
    SetFacts(model, row, regular ? std::optional<qint64>(found.size) : std::nullopt, found.times);
}

void ChangeHashFormat(HashListModel& model, bool bLower)
{
    // Digest sub-items run from 1 up to just before Size. Writing a digest cell back re-parses its
    // text, so it is stored again as bytes with the new case flag, while "*" stays "*".
    const int lastDigest = SizeSubItem(model) - 1;
    for (int row = 1; row <= model.ItemCount(); ++row) {
        for (int subItem = 1; subItem <= lastDigest; ++subItem) {
            const QString cell = model.SubItem(row, subItem);
            model.SetSubItem(row, subItem, bLower ? cell.toLower() : cell.toUpper());
        }
    }
}

void ShowFullPath(HashListModel& model, bool bShow)
{
    for (int row = 1; row <= model.ItemCount(); ++row) {
        const QString path = model.ItemTag(row);
        // Either text equals the row's tag or name, so the model derives it from them instead of
        // keeping a copy.
        model.SetItemText(row, bShow ? path : mod_Main::GetFileName(path));
    }
}

namespace {

int CountRowsShowing(const HashListModel& model, int image)
{
    int count = 0;
    for (int row = 1; row <= model.ItemCount(); ++row)
        count += model.ItemIcon(row) == image;
    return count;
}

} // namespace

int CountFailedRows(const HashListModel& model) { return CountRowsShowing(model, ImageFailed); }

int CountUncheckedRows(const HashListModel& model) { return CountRowsShowing(model, ImageHashFile); }

void InsertDigestColumn(HashListModel& model, DigestKind kind)
{
    // A kind that already has a column is left alone, so a second call adds nothing.
    if (DigestSubItem(model, kind) != 0)
        return;
    // After the File column and the columns of the kinds before it in the digest order.
    int column = 2;
    // Counts the shown kinds ahead of this one in DigestKinds: with kinds A, B, C and only A and C
    // shown, inserting B gives column 3, sub-item 2.
    for (const DigestKindInfo& info : DigestKinds) {
        if (info.kind == kind)
            break;
        column += DigestSubItem(model, info.kind) != 0;
    }
    const DigestKindInfo& info = InfoOf(kind);
    model.InsertColumn(column, FromView(info.columnKey), FromView(info.name), info.columnWidthTwips, DigestForm(info));
    // Each existing row gets "*" in the new cell, which SetLvwIcon counts as a failure the next
    // time it runs on that row.
    for (int row = 1; row <= model.ItemCount(); ++row)
        model.SetSubItem(row, column - 1, Unavailable);
}

int FindRowByPath(const HashListModel& model, const QString& path) { return model.FindTag(path); }

int DigestSubItem(const HashListModel& model, DigestKind kind)
{
    const int column = model.ColumnIndex(FromView(InfoOf(kind).columnKey));
    // ColumnIndex is 1-based with 0 for no match; subtracting one gives the sub-item, and 0 stays
    // 0.
    return column == 0 ? 0 : column - 1;
}

// The fixed columns end the layout built by InitLVColumn, so their sub-items count back from the
// column count; digests inserted before them do not move these results.
int SizeSubItem(const HashListModel& model) { return model.ColumnCount() - 4; }

int CreationTimeSubItem(const HashListModel& model) { return model.ColumnCount() - 3; }

int WriteTimeSubItem(const HashListModel& model) { return model.ColumnCount() - 2; }

int ResultSubItem(const HashListModel& model) { return model.ColumnCount() - 1; }

} // namespace HashList
