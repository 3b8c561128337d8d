/*
 * Turns files and typed texts into upper-case hex digest text, with "*" for any digest that could
 * not be had. File digests of all requested kinds come from one DigestEngine::DigestFile pass;
 * ComputeFileHashes keeps the outcome in its result, while GetFileHashes and GetFileHash also read
 * Settings.LowerHash and copy the error into RunState.LastError. Text digests go through
 * DigestEngine::DigestBytes after TextBytes picks the bytes. CALG numbers and MD/SHA family
 * indexes are mapped onto DigestKind through the kind table.
 */
#include "digest/mod_Hash.h"

#include "digest/DigestEngine.h"
#include "digest/Hasher.h"
#include "digest/TextBytes.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "settings/Settings.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <optional>

namespace mod_Hash {

namespace {

const QString Unavailable = QStringLiteral("*");

std::optional<DigestKind> KindOfAlgId(int algId)
{
    // algId 0 never matches, so kinds without a CALG number cannot be asked for this way; an
    // unknown number gives nothing.
    const auto found = std::find_if(DigestKinds.begin(), DigestKinds.end(),
                                    [algId](const DigestKindInfo& info) { return info.algId == algId && algId != 0; });
    if (found == DigestKinds.end())
        return std::nullopt;
    return found->kind;
}

DigestKind KindOfFamilyIndex(bool bMDFamily, int index)
{
    static constexpr DigestKind md[] = {DigestKind::MD5, DigestKind::MD4, DigestKind::MD2};
    static constexpr DigestKind sha[] = {DigestKind::SHA1, DigestKind::SHA256, DigestKind::SHA384};
    // A negative index falls back the same way as one past 2.
    if (index < 0 || index > 2)
        return bMDFamily ? DigestKind::MD2 : DigestKind::SHA512;
    return bMDFamily ? md[index] : sha[index];
}

QString FileDigestText(const QByteArray& digest, bool lowerHash)
{
    // An empty digest means the kind's library could not be set up or the pass failed.
    if (digest.isEmpty())
        return Unavailable;
    const QString text = DigestText(digest);
    return lowerHash ? text.toLower() : text;
}

// Why the requested kinds that gave no digest from a whole pass are missing,
// "; " between kinds; "" when every kind gave one.
QString MissingKindsText(const DigestEngine::FileDigests& result, DigestKindSet kinds)
{
    QStringList reasons;
    for (const DigestKindInfo& info : DigestKinds) {
        // Kinds not requested, and those that gave a digest, have nothing to report.
        if (!kinds.test(IndexOf(info.kind)) || !result.digests[IndexOf(info.kind)].isEmpty())
            continue;
        QString reason = UnavailableReason(info.kind);
        // A kind whose library is ready can still lack a digest when its hasher fails to start.
        if (reason.isEmpty())
            reason = QStringLiteral("the digest could not be started");
        reasons << KindText(info.name) + QStringLiteral(": ") + reason;
    }
    return reasons.join(QStringLiteral("; "));
}

} // namespace

// toHex writes lower case, hence the upper-casing: bytes 0x0A 0xFF give "0AFF".
QString DigestText(const QByteArray& digest) { return QString::fromLatin1(digest.toHex().toUpper()); }

FileHashes ComputeFileHashes(const QString& strFileName, DigestKindSet kinds, bool lowerHash, std::stop_token stop,
                             ReadProgress* progress)
{
    FileHashes hashes;
    if (kinds.none())
        return hashes;
    try {
        const DigestEngine::FileDigests result = DigestEngine::DigestFile(strFileName, kinds, std::move(stop), progress);
        // A failed pass reports its own error; a whole pass reports only the kinds that gave no
        // digest, so the error is empty when every digest came through.
        hashes.error = result.ok ? MissingKindsText(result, kinds) : result.error;
        hashes.facts = result.facts;
        // Texts are filled even after a failed pass: its digests are empty and so become "*".
        for (int i = 0; i < DigestKindCount; ++i) {
            if (kinds.test(i))
                hashes.texts[i] = FileDigestText(result.digests[i], lowerHash);
        }
    } catch (const std::exception&) {
        // An exception leaves no result, so every requested text becomes "*".
        hashes.error = mod_Main::GetLastDllErrorText();
        for (int i = 0; i < DigestKindCount; ++i) {
            if (kinds.test(i))
                hashes.texts[i] = Unavailable;
        }
    }
    return hashes;
}

FileHashes GetFileHashes(const QString& strFileName, DigestKindSet kinds)
{
    FileHashes hashes = ComputeFileHashes(strFileName, kinds, Settings.LowerHash);
    // Unlike ComputeFileHashes, this reads Settings and writes RunState, both shared.
    RunState.LastError = hashes.error;
    return hashes;
}

QString GetFileHash(const QString& strFileName, int algId)
{
    const std::optional<DigestKind> kind = KindOfAlgId(algId);
    if (!kind) {
        // An unknown algId clears the error rather than leaving an older one in place.
        RunState.LastError.clear();
        return Unavailable;
    }
    // One kind is requested, and its text is picked out by the kind's index.
    return GetFileHashes(strFileName, SetOf(*kind)).texts[IndexOf(*kind)];
}

QString GetStringHash(const QString& text, bool bMDFamily, int index, bool bUnicode)
{
    return GetTextHash(text, KindOfFamilyIndex(bMDFamily, index), bUnicode);
}

QString GetTextHash(const QString& text, DigestKind kind, bool bUnicode)
{
    try {
        QByteArray bytes;
        if (bUnicode) {
            // The UTF-16 bytes keep any NUL; only the UTF-8 form is cut short.
            bytes = TextBytes::Utf16(text);
        } else {
            bytes = TextBytes::Utf8(text);
            // The bytes end at the first NUL, as a C string would.
            bytes.truncate(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
        }
        const QByteArray digest = DigestEngine::DigestBytes(bytes, kind);
        return digest.isEmpty() ? Unavailable : DigestText(digest);
    } catch (const std::exception&) {
        return Unavailable;
    }
}

} // namespace mod_Hash
