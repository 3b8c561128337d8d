#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

// A private folder for one test, removed with it, names that are not UTF-8 and all.
class TempDir {
public:
    TempDir() = default;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the bytes to a new file in the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    // A file of the given length that holds no data blocks; "" on failure.
    QString WriteSparse(const QString& name, qint64 size) const;

private:
    QTemporaryDir m_dir;
};

// Sets the local time zone (TZ) for as long as it lives.
class TimeZone {
public:
    explicit TimeZone(const char* zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<QByteArray> m_saved;
};

// The options as a first start leaves them: MD5 the only digest selected.
void ResetOptions();

// Points HOME, XDG_DATA_HOME and XDG_CONFIG_HOME into a folder of the test for
// as long as it lives, so that nothing is written into the real home.
class PrivateHome {
public:
    explicit PrivateHome(const TempDir& dir);
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

// Points OPENSSL_MODULES at an empty folder for as long as it lives: OpenSSL
// then keeps its built-in default provider and cannot load the legacy one
// (MD4). Providers are set up once a process, so this shows only in a process
// that sets up OpenSSL after it, such as the child of a death test in the
// "threadsafe" style, which runs the test afresh.
class NoLegacyProvider {
public:
    NoLegacyProvider();
    ~NoLegacyProvider();
    NoLegacyProvider(const NoLegacyProvider&) = delete;
    NoLegacyProvider& operator=(const NoLegacyProvider&) = delete;

    QString Folder() const { return m_dir.Path(QStringLiteral("modules")); }

private:
    TempDir m_dir;
    std::optional<QByteArray> m_saved;
};

// Counts failed checks in a child process and names each on standard error,
// for the child to end with the count as its exit status.
class ChildChecks {
public:
    void Check(bool ok, const QString& what);
    int Failed() const { return m_failed; }

private:
    int m_failed = 0;
};

// Reproducible bytes that are not all alike.
QByteArray PatternBytes(qint64 size);

// The first word of what a reference tool prints for the file (its digest).
QString ToolDigest(const QString& program, const QStringList& arguments, const QString& path);

// Lets GoogleTest show texts as text when a comparison fails.
void PrintTo(const QString& text, std::ostream* out);
