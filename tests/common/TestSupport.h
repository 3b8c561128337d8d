#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

// A private folder for one test, removed with it.
class TempDir {
public:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the bytes to a new file in the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    // A file of the given length that holds no data blocks; "" on failure.
    QString WriteSparse(const QString& name, qint64 size) const;

private:
    QTemporaryDir m_dir;
};

// Reproducible bytes that are not all alike.
QByteArray PatternBytes(qint64 size);

// The first word of what a reference tool prints for the file (its digest).
QString ToolDigest(const QString& program, const QStringList& arguments, const QString& path);

// Lets GoogleTest show texts as text when a comparison fails.
void PrintTo(const QString& text, std::ostream* out);
