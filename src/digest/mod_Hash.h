#pragma once

#include "digest/DigestKinds.h"
#include "digest/ReadProgress.h"
#include "platform/posix/FileFacts.h"

#include <QString>
#include <array>
#include <optional>
#include <stop_token>

inline constexpr int CALG_MD5 = InfoOf(DigestKind::MD5).algId;
inline constexpr int CALG_MD4 = InfoOf(DigestKind::MD4).algId;
inline constexpr int CALG_MD2 = InfoOf(DigestKind::MD2).algId;
inline constexpr int CALG_SHA1 = InfoOf(DigestKind::SHA1).algId;
inline constexpr int CALG_SHA_256 = InfoOf(DigestKind::SHA256).algId;
inline constexpr int CALG_SHA_384 = InfoOf(DigestKind::SHA384).algId;
inline constexpr int CALG_SHA_512 = InfoOf(DigestKind::SHA512).algId;

namespace mod_Hash {

// The digest text of a file ("*" on failure, with the reason in
// RunState.LastError), lower-cased while Settings.LowerHash is on. A kind whose
// library could not be set up is "*", and the reason names the kind and why.
QString GetFileHash(const QString& strFileName, int algId);

struct FileHashes {
    // The text of every requested kind; the entries of kinds not requested stay empty.
    std::array<QString, DigestKindCount> texts;
    // The file's length and times as the pass left it, when it opened.
    std::optional<platform::OpenFileFacts> facts;
    // Why the pass failed, as the system words it, or else why a requested
    // kind gave no digest; "" for none.
    QString error;
};

// Every requested kind of one file, from one pass over it; failure as for
// GetFileHash. With no kind requested the file is not read at all.
FileHashes GetFileHashes(const QString& strFileName, DigestKindSet kinds);

// The same without touching any shared state, so that any thread may call it:
// the case of the texts is given, and the failure is only in the result. A
// stop requested during the pass leaves every text "*". The bytes read are
// counted into the progress, when one is given.
FileHashes ComputeFileHashes(const QString& strFileName, DigestKindSet kinds, bool lowerHash,
                             std::stop_token stop = {}, ReadProgress* progress = nullptr);

// The upper-case digest text of a typed text: bMDFamily picks MD5, MD4, MD2 by
// index (MD2 past 2), otherwise SHA1, SHA256, SHA384, SHA512 (SHA512 past 2).
QString GetStringHash(const QString& text, bool bMDFamily, int index, bool bUnicode);

// The upper-case digest text of a typed text for any kind but CRC32, its bytes
// taken as GetStringHash takes them; "*" when the kind's library could not be
// set up, or on an unexpected error.
QString GetTextHash(const QString& text, DigestKind kind, bool bUnicode);

// Upper-case hexadecimal, two digits a byte.
QString DigestText(const QByteArray& digest);

} // namespace mod_Hash
