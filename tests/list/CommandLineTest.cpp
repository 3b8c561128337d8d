#include "TestSupport.h"
#include "list/CommandLine.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Kind = CommandLineRequest::Kind;

TEST(ReadCommandLine, ArgumentsBecomeOnePathOrAHashFile)
{
    struct Case {
        QStringList arguments;
        Kind kind;
        QString path;
    };
    const Case cases[] = {
        {{}, Kind::Nothing, ""},
        {{"", "  "}, Kind::Nothing, ""},
        {{"/data/file.iso"}, Kind::AddPath, "/data/file.iso"},
        {{"/data/My Files"}, Kind::AddPath, "/data/My Files"},
        // Arguments the shell split are joined with single spaces into one path.
        {{"/data/a", "/data/b"}, Kind::AddPath, "/data/a /data/b"},
        // Quotes that reach the program are part of the name.
        {{"/data/\"quoted\""}, Kind::AddPath, "/data/\"quoted\""},
        {{"relative/name.txt"}, Kind::AddPath, "/work/dir/relative/name.txt"},
        {{"name.txt"}, Kind::AddPath, "/work/dir/name.txt"},
        {{"/HASH", "/data/list.hash"}, Kind::OpenHashFile, "/data/list.hash"},
        {{"/data/list.hash", "/HASH"}, Kind::OpenHashFile, "/data/list.hash"},
        {{"/HASH", "my", "list.hash"}, Kind::OpenHashFile, "/work/dir/my list.hash"},
        // Only the exact switch counts: in a longer text it is part of a path.
        {{"/data/HASHES"}, Kind::AddPath, "/data/HASHES"},
        {{"/hash", "/data/list.hash"}, Kind::AddPath, "/hash /data/list.hash"},
        // The switch alone names no file; opening it fails visibly.
        {{"/HASH"}, Kind::OpenHashFile, ""},
        {{"/CHECK", "/data/SHA256SUMS"}, Kind::CheckHashFile, "/data/SHA256SUMS"},
        {{"sums.md5", "/CHECK"}, Kind::CheckHashFile, "/work/dir/sums.md5"},
        {{"/HASH", "/CHECK", "a.hash"}, Kind::CheckHashFile, "/work/dir/a.hash"},
        {{"/check", "a.hash"}, Kind::AddPath, "/check a.hash"},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = ReadCommandLine(c.arguments, "/work/dir");
        EXPECT_EQ(request.kind, c.kind) << c.arguments.join('|').toStdString();
        EXPECT_EQ(request.path, c.path) << c.arguments.join('|').toStdString();
    }
}

// A name that ends (or starts) in a space, as a file manager passes it, is
// taken as it is when such a file exists; otherwise the trimmed name is.
TEST(ReadCommandLine, SpacesAroundAnExistingNameAreKept)
{
    TempDir dir;
    dir.Write("f ", "spaced");
    dir.Write("f", "plain");
    dir.Write(" list.hash", "");
    dir.Write("g", "");
    const QString cwd = dir.Path("");
    struct Case {
        QStringList arguments;
        Kind kind;
        QString name;
    };
    const Case cases[] = {
        {{"f "}, Kind::AddPath, "f "},
        {{"f"}, Kind::AddPath, "f"},
        {{"g "}, Kind::AddPath, "g"},
        {{"  g  "}, Kind::AddPath, "g"},
        {{"/HASH", " list.hash"}, Kind::OpenHashFile, " list.hash"},
        {{"/HASH", "g "}, Kind::OpenHashFile, "g"},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = ReadCommandLine(c.arguments, cwd);
        EXPECT_EQ(request.kind, c.kind) << c.arguments.join('|').toStdString();
        EXPECT_EQ(request.path, QDir(cwd).filePath(c.name)) << c.arguments.join('|').toStdString();
    }
}

} // namespace
