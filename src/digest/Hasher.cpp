#include "digest/Hasher.h"

#include <QtEndian>
#include <libdeflate.h>
#include <memory>
#include <nettle/md2.h>
#include <nettle/nettle-meta.h>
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

// OpenSSL keeps MD4 in its legacy provider; loading any provider by hand
// stops the default one from loading by itself, so both are loaded.
bool LoadOpenSslProviders()
{
    static const bool loaded = OSSL_PROVIDER_load(nullptr, "default") != nullptr
                               && OSSL_PROVIDER_load(nullptr, "legacy") != nullptr;
    return loaded;
}

const EVP_MD* FetchOpenSsl(DigestKind kind)
{
    static const std::array<EVP_MD*, DigestKindCount> fetched = [] {
        std::array<EVP_MD*, DigestKindCount> all{};
        if (!LoadOpenSslProviders())
            return all;
        for (const DigestKindInfo& info : DigestKinds) {
            if (info.library == DigestLibrary::OpenSsl)
                all[IndexOf(info.kind)] = EVP_MD_fetch(nullptr, std::string(info.libraryName).c_str(), nullptr);
        }
        return all;
    }();
    return fetched[IndexOf(kind)];
}

std::unique_ptr<Hasher> MakeOpenSslHasher(DigestKind kind)
{
    const EVP_MD* algorithm = FetchOpenSsl(kind);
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
    case DigestLibrary::OpenSsl: return MakeOpenSslHasher(kind);
    case DigestLibrary::Nettle: return std::make_unique<NettleHasher>(nettle_md2);
    case DigestLibrary::Libdeflate: return std::make_unique<Crc32Hasher>();
    case DigestLibrary::XxHash: return MakeXxh3Hasher();
    }
    return nullptr;
}
