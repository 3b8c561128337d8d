/*
 * Provides shared test helpers: scoped guards that change the time zone, the home folders or the
 * OpenSSL module folder and put the old values back in their destructors, a temporary folder that
 * writes files, and tools for producing and checking digests. Each guard saves the old state in
 * its constructor before overwriting it, so the restore in the destructor depends on that order.
 * PatternBytes and ToolDigest feed digest tests with fixed input and a reference answer.
 */
#include "TestSupport.h"

#include "platform/posix/PathCodec.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

TimeZone::TimeZone(const char* zone)
{
    // std::getenv gives null for an unset TZ, and the optional keeps that apart from an empty one,
    // so the destructor can unset it again.
    if (const char* old = std::getenv("TZ"))
        m_saved = QByteArray(old);
    setenv("TZ", zone, 1);
    // tzset makes the C library read TZ again; without it local time conversions keep the old
    // zone.
    tzset();
}

TimeZone::~TimeZone()
{
    if (m_saved)
        setenv("TZ", m_saved->constData(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TempDir::~TempDir()
{
    // QDir cannot name a file whose name is not UTF-8, so it would leave the
    // folder behind; the file system's own bytes can.
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, which a destructor must not do.
    std::filesystem::remove_all(platform::EncodePath(m_dir.path()).toStdString(), ignored);
}

QString TempDir::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    // A short write counts as a failure, and the empty string signals it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QString TempDir::WriteSparse(const QString& name, qint64 size) const
{
    const QString path = Path(name);
    QFile file(path);
    // Resizing a new, empty file extends it with holes, so no data is written.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return {};
    return path;
}

void ResetOptions()
{
    Settings = {};
    DigestSelection = {};
    // Only the first entry is selected again; every other digest stays off.
    DigestSelection[0] = true;
}

PrivateHome::PrivateHome(const TempDir& dir)
{
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}};
    for (const auto& [name, folder] : folders) {
        // Each old value is saved before it is overwritten, in the order of the table.
        m_saved.emplace_back(name, qgetenv(name));
        // The paths are only named here; Path does not create the folders.
        qputenv(name, dir.Path(QString::fromLatin1(folder)).toUtf8());
    }
}

PrivateHome::~PrivateHome()
{
    for (const auto& [name, value] : m_saved)
        qputenv(name, value);
}

NoLegacyProvider::NoLegacyProvider()
{
    // The folder is created and left empty, so no module can be found in it.
    QDir().mkpath(Folder());
    // Checking IsSet keeps an unset variable apart from an empty one, so the destructor can unset
    // it.
    if (qEnvironmentVariableIsSet("OPENSSL_MODULES"))
        m_saved = qgetenv("OPENSSL_MODULES");
    qputenv("OPENSSL_MODULES", Folder().toUtf8());
}

NoLegacyProvider::~NoLegacyProvider()
{
    if (m_saved)
        qputenv("OPENSSL_MODULES", *m_saved);
    else
        qunsetenv("OPENSSL_MODULES");
}

void ChildChecks::Check(bool ok, const QString& what)
{
    if (ok)
        return;
    std::fprintf(stderr, "failed: %s\n", what.toUtf8().constData());
    ++m_failed;
}

QByteArray PatternBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed makes every run yield the same bytes for the same size.
    QRandomGenerator generator(1319);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.generate() & 0xFF);
    return bytes;
}

QString ToolDigest(const QString& program, const QStringList& arguments, const QString& path)
{
    QProcess tool;
    tool.start(program, arguments + QStringList{path});
    // Waits up to 600000 ms, ten minutes. A timeout or a nonzero exit gives "(program failed)",
    // which matches no digest, so the comparison fails visibly.
    if (!tool.waitForFinished(600000) || tool.exitCode() != 0)
        return QStringLiteral("(%1 failed)").arg(program);
    // Keeps the first space-separated word, so "ab12  file" gives "ab12".
    return QString::fromUtf8(tool.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).trimmed();
}

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
