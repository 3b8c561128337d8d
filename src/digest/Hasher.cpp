#include "digest/Hasher.h"

#include <QtEndian>
#include <libdeflate.h>
#include <memory>
#include <nettle/md2.h>
#include <nettle/nettle-meta.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <xxhash.h>

// Which library serves which kind follows the figures of tallyfern_bench:
// OpenSSL is the faster for every kind it has, nettle alone has MD2, and
// libdeflate's CRC32 uses carry-less multiplication; XXH3 is xxHash's own.

namespace {

class OpenSslHasher final : public Hasher {
public:
    explicit OpenSslHasher(EVP_MD_CTX* context) : m_context(context) {}
    ~OpenSslHasher() override { EVP_MD_CTX_free(m_context); }

    void Update(QByteArrayView bytes) override
    {
        EVP_DigestUpdate(m_context, bytes.data(), static_cast<size_t>(bytes.size()));
    }

    QByteArray Final() override
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(m_context, digest, &length) != 1)
            return {};
        return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
    }

private:
    EVP_MD_CTX* m_context;
};

class NettleHasher final : public Hasher {
public:
    explicit NettleHasher(const nettle_hash& algorithm)
        : m_algorithm(algorithm), m_context(std::make_unique<max_align_t[]>(
                                      algorithm.context_size / sizeof(max_align_t) + 1))
    {
        m_algorithm.init(m_context.get());
    }

    void Update(QByteArrayView bytes) override
    {
        m_algorithm.update(m_context.get(), static_cast<size_t>(bytes.size()),
                           reinterpret_cast<const uint8_t*>(bytes.data()));
    }

    QByteArray Final() override
    {
        QByteArray digest(m_algorithm.digest_size, Qt::Uninitialized);
        m_algorithm.digest(m_context.get(), m_algorithm.digest_size,
                           reinterpret_cast<uint8_t*>(digest.data()));
        return digest;
    }

private:
    const nettle_hash& m_algorithm;
    std::unique_ptr<max_align_t[]> m_context;
};

class Crc32Hasher final : public Hasher {
public:
    void Update(QByteArrayView bytes) override
    {
        m_crc = libdeflate_crc32(m_crc, bytes.data(), static_cast<size_t>(bytes.size()));
    }

    QByteArray Final() override
    {
        QByteArray digest(4, Qt::Uninitialized);
        qToBigEndian(m_crc, digest.data());
        return digest;
    }

private:
    quint32 m_crc = 0;
};

class Xxh3Hasher final : public Hasher {
public:
    explicit Xxh3Hasher(XXH3_state_t* state) : m_state(state) {}
    ~Xxh3Hasher() override { XXH3_freeState(m_state); }

    void Update(QByteArrayView bytes) override
    {
        XXH3_128bits_update(m_state, bytes.data(), static_cast<size_t>(bytes.size()));
    }

    // The canonical form, high half first, as xxh128sum writes it.
    QByteArray Final() override
    {
        XXH128_canonical_t canonical;
        XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(m_state));
        return QByteArray(reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest);
    }

private:
    XXH3_state_t* m_state;
};

std::unique_ptr<Hasher> MakeXxh3Hasher()
{
    XXH3_state_t* state = XXH3_createState();
    if (!state)
        return nullptr;
    if (XXH3_128bits_reset(state) != XXH_OK) {
        XXH3_freeState(state);
        return nullptr;
    }
    return std::make_unique<Xxh3Hasher>(state);
}

// OpenSSL's own words for the oldest error this thread has queued, with the
// detail it attached (such as the module's path and the loader's message); the
// queue is emptied.
QString OpenSslErrorText()
{
    const char* data = nullptr;
    int flags = 0;
    const unsigned long error = ERR_get_error_all(nullptr, nullptr, nullptr, &data, &flags);
    QString words;
    if (error == 0) {
        words = QStringLiteral("no reason given");
    } else {
        char text[256];
        ERR_error_string_n(error, text, sizeof text);
        const char* reason = ERR_reason_error_string(error);
        words = QString::fromUtf8(reason ? reason : text);
        if ((flags & ERR_TXT_STRING) && data && *data)
            words += QStringLiteral(": ") + QString::fromUtf8(data);
    }
    // The detail belongs to the queue: it is read before the queue is emptied.
    ERR_clear_error();
    return words;
}

// "" when the provider loaded, else why not.
QString LoadProvider(const char* name)
{
    ERR_clear_error();
    if (OSSL_PROVIDER_load(nullptr, name))
        return {};
    return QStringLiteral("OpenSSL's %1 provider did not load: %2").arg(QLatin1String(name), OpenSslErrorText());
}

// Each library is set up once, at its first use: "" when it is ready, else why
// not. Loading any provider by hand stops the default one from loading by
// itself, so the default provider is loaded by hand as well. nettle, libdeflate
// and xxHash need no set-up.
const QString& SetUpFailure(DigestLibrary library)
{
    static const QString ready;
    switch (library) {
    case DigestLibrary::OpenSsl: {
        static const QString failure = LoadProvider("default");
        return failure;
    }
    case DigestLibrary::OpenSslLegacy: {
        static const QString failure = LoadProvider("legacy");
        return failure;
    }
    case DigestLibrary::Nettle:
    case DigestLibrary::Libdeflate:
    case DigestLibrary::XxHash: return ready;
    }
    return ready;
}

struct OpenSslDigest {
    EVP_MD* algorithm = nullptr;
    QString reason; // why algorithm is missing
};

const OpenSslDigest& FetchOpenSsl(DigestKind kind)
{
    static const std::array<OpenSslDigest, DigestKindCount> fetched = [] {
        std::array<OpenSslDigest, DigestKindCount> all{};
        for (const DigestKindInfo& info : DigestKinds) {
            if (!ServedByOpenSsl(info.library))
                continue;
            OpenSslDigest& digest = all[IndexOf(info.kind)];
            digest.reason = SetUpFailure(info.library);
            if (!digest.reason.isEmpty())
                continue;
            ERR_clear_error();
            digest.algorithm = EVP_MD_fetch(nullptr, std::string(info.libraryName).c_str(), nullptr);
            if (!digest.algorithm)
                digest.reason =
                    QStringLiteral("OpenSSL has no %1: %2").arg(KindText(info.libraryName), OpenSslErrorText());
        }
        return all;
    }();
    return fetched[IndexOf(kind)];
}

std::unique_ptr<Hasher> MakeOpenSslHasher(DigestKind kind)
{
    const EVP_MD* algorithm = FetchOpenSsl(kind).algorithm;
    if (!algorithm)
        return nullptr;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context)
        return nullptr;
    if (EVP_DigestInit_ex2(context, algorithm, nullptr) != 1) {
        EVP_MD_CTX_free(context);
        return nullptr;
    }
    return std::make_unique<OpenSslHasher>(context);
}

} // namespace

std::unique_ptr<Hasher> MakeHasher(DigestKind kind)
{
    switch (InfoOf(kind).library) {
    case DigestLibrary::OpenSsl:
    case DigestLibrary::OpenSslLegacy: return MakeOpenSslHasher(kind);
    case DigestLibrary::Nettle: return std::make_unique<NettleHasher>(nettle_md2);
    case DigestLibrary::Libdeflate: return std::make_unique<Crc32Hasher>();
    case DigestLibrary::XxHash: return MakeXxh3Hasher();
    }
    return nullptr;
}

QString UnavailableReason(DigestKind kind)
{
    const DigestLibrary library = InfoOf(kind).library;
    return ServedByOpenSsl(library) ? FetchOpenSsl(kind).reason : SetUpFailure(library);
}
