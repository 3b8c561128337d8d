/*
 * Digests a file directly through OpenSSL, nettle, libdeflate or xxHash, without the engine.
 * Serves answers which library has which digest kind, and for nettle it uses NettleHash's null
 * results. DigestDirectly reads the file through ReadAll, which uses plain POSIX calls in 1 MiB
 * pieces, and feeds it into the chosen library's init, update and final steps.
 */
#include "LibraryDirect.h"

#include <QFile>
#include <fcntl.h>
#include <libdeflate.h>
#include <nettle/md2.h>
#include <nettle/md4.h>
#include <nettle/md5.h>
#include <nettle/nettle-meta.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>
#include <nettle/sha3.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>
#include <xxhash.h>
#include <vector>

namespace {

constexpr size_t Piece = 1 << 20;

// Null means nettle has no hash for the kind here, which is what Serves tests. The final return
// covers values outside the listed cases.
const nettle_hash* NettleHash(DigestKind kind)
{
    switch (kind) {
    case DigestKind::MD5: return &nettle_md5;
    case DigestKind::MD4: return &nettle_md4;
    case DigestKind::MD2: return &nettle_md2;
    case DigestKind::SHA1: return &nettle_sha1;
    case DigestKind::SHA256: return &nettle_sha256;
    case DigestKind::SHA384: return &nettle_sha384;
    case DigestKind::SHA512: return &nettle_sha512;
    case DigestKind::SHA224: return &nettle_sha224;
    case DigestKind::SHA512_256: return &nettle_sha512_256;
    case DigestKind::SHA3_256: return &nettle_sha3_256;
    case DigestKind::SHA3_512: return &nettle_sha3_512;
    case DigestKind::CRC32:
    case DigestKind::BLAKE2b_512:
    case DigestKind::BLAKE2s_256:
    case DigestKind::XXH3_128: return nullptr;
    }
    return nullptr;
}

template <typename Update>
void ReadAll(const QString& path, Update update)
{
    // A file that cannot be opened returns at once, without any call to update.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    std::vector<unsigned char> buffer(Piece);
    // The loop ends on end of file (0) or a read error (-1). A short read still passes only the
    // bytes it got.
    for (ssize_t got; (got = ::read(fd, buffer.data(), Piece)) > 0;)
        update(buffer.data(), static_cast<size_t>(got));
    ::close(fd);
}

} // namespace

bool Serves(Library library, DigestKind kind)
{
    switch (library) {
    case Library::OpenSsl: return ServedByOpenSsl(InfoOf(kind).library);
    case Library::Nettle: return NettleHash(kind) != nullptr;
    case Library::Libdeflate: return kind == DigestKind::CRC32;
    case Library::XxHash: return kind == DigestKind::XXH3_128;
    }
    return false;
}

void DigestDirectly(Library library, DigestKind kind, const QString& path)
{
    // Sized for OpenSSL's largest digest, and also used as the output of the nettle and xxHash
    // branches.
    unsigned char digest[EVP_MAX_MD_SIZE];
    if (library == Library::OpenSsl) {
        // MD4 lives in the legacy provider; loading one provider by hand
        // stops the default one from loading by itself.
        static const bool loaded = OSSL_PROVIDER_load(nullptr, "default") && OSSL_PROVIDER_load(nullptr, "legacy");
        // The static is set on the first OpenSSL call and then reused, so a failed load makes
        // every later OpenSSL call return at once.
        if (!loaded)
            return;
        EVP_MD* md = EVP_MD_fetch(nullptr, std::string(InfoOf(kind).libraryName).c_str(), nullptr);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestInit_ex2(context, md, nullptr);
        ReadAll(path, [&](const unsigned char* data, size_t size) { EVP_DigestUpdate(context, data, size); });
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        EVP_MD_CTX_free(context);
        EVP_MD_free(md);
    } else if (library == Library::Nettle) {
        const nettle_hash* hash = NettleHash(kind);
        // Whole max_align_t elements give aligned room of at least context_size bytes: a size of
        // 100 with 16-byte elements gives 7 elements, or 112 bytes.
        std::vector<max_align_t> context(hash->context_size / sizeof(max_align_t) + 1);
        hash->init(context.data());
        ReadAll(path, [&](const unsigned char* data, size_t size) { hash->update(context.data(), size, data); });
        hash->digest(context.data(), hash->digest_size, digest);
    } else if (library == Library::XxHash) {
        XXH3_state_t* state = XXH3_createState();
        XXH3_128bits_reset(state);
        ReadAll(path, [&](const unsigned char* data, size_t size) { XXH3_128bits_update(state, data, size); });
        XXH128_canonicalFromHash(reinterpret_cast<XXH128_canonical_t*>(digest), XXH3_128bits_digest(state));
        XXH3_freeState(state);
    } else {
        quint32 crc = 0;
        ReadAll(path, [&](const unsigned char* data, size_t size) { crc = libdeflate_crc32(crc, data, size); });
    }
}
