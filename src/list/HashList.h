#pragma once

#include "digest/DigestKinds.h"
#include "digest/mod_Hash.h"
#include "list/HashListModel.h"

#include <QString>

// The columns of the file list and the operations on all of its rows. Rows hold
// a file's display name as text, its full path as tag, then one sub-item per
// shown digest, the size, the creation and write times and the result.
namespace HashList {

// The row images.
enum RowImage : int { ImageComputed = 1, ImageFailed = 2, ImageHashFile = 3 };

// Rebuilds the columns: "File", one per digest kind on in DigestSelection,
// "Size" (right-aligned), "Creation Time", "Write Time", "Result".
void InitLVColumn(HashListModel& model);

// Image 3 for a row loaded from a hash file; otherwise image 2 when a digest,
// the size or a time is "*", else image 1. The result is not looked at.
void SetLvwIcon(HashListModel& model, int row, bool IsHashFile);

// The size and time cells of a row from what the digest pass saw of the file
// it had open; when it opened none, from what the path shows now: the size of
// a regular file, its times when it opens for reading, "*" for the rest and
// mod_Main::NoCreationTime where the file system keeps no creation time.
void SetFileFacts(HashListModel& model, int row, const mod_Hash::FileHashes& hashes, const QString& path);
// The same from what the path shows now.
void SetFileFacts(HashListModel& model, int row, const QString& path);

// Lower- or upper-cases every digest cell.
void ChangeHashFormat(HashListModel& model, bool bLower);

// Sets every row's text to its full path, or to the file name alone.
void ShowFullPath(HashListModel& model, bool bShow);

// The number of rows showing image 2.
int CountFailedRows(const HashListModel& model);
// The number of rows showing image 3: read from a hash file and not checked yet.
int CountUncheckedRows(const HashListModel& model);

// Gives a digest kind its column in the digest order, "*" in every row.
void InsertDigestColumn(HashListModel& model, DigestKind kind);

// The first row whose tag is exactly this path; 0 for none.
int FindRowByPath(const HashListModel& model, const QString& path);

// The sub-item of a digest kind's column; 0 when the kind has no column.
int DigestSubItem(const HashListModel& model, DigestKind kind);
int SizeSubItem(const HashListModel& model);
int CreationTimeSubItem(const HashListModel& model);
int WriteTimeSubItem(const HashListModel& model);
int ResultSubItem(const HashListModel& model);

} // namespace HashList
