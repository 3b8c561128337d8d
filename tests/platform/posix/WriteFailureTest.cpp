/*
 * Checks that each writer which creates folders on the way returns the system's own error text
 * when a path component is a regular file and succeeds when folders are only missing. It also
 * checks that RemoveGeneratedFile deletes only a file carrying the program's marker line and gives
 * a reason when it leaves a file in place.
 */
#include "TestSupport.h"
#include "platform/posix/DesktopFiles.h"
#include "platform/posix/Folders.h"
#include "platform/posix/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::IniFile;

// Each writer that makes its folder on the way, as one call: "" when the file
// was written, else the reason it gives.
struct Writer {
    const char* name;
    std::function<QString(const QString& path)> write;
};

// Each writer is wrapped to return an empty string on success and its error text otherwise, so one
// loop tests all three.
const Writer Writers[] = {
    {"MakeFolders", [](const QString& path) { return platform::MakeFolders(path); }},
    {"IniFile::Save",
     [](const QString& path) {
         IniFile ini(path);
         ini.WriteString("Set", "A", QStringLiteral("1"));
         // ErrorText is read only when Save has failed.
         return ini.Save() ? QString() : ini.ErrorText();
     }},
    {"WriteGeneratedFile",
     [](const QString& path) {
         QString reason;
         return platform::WriteGeneratedFile(path, "x\n", false, &reason) ? QString() : reason;
     }},
};

TEST(WriteFailureTest, EachWriterGivesTheSystemsReason)
{
    for (const Writer& writer : Writers) {
        SCOPED_TRACE(writer.name);
        TempDir dir;
        const QString plain = dir.Write("plain", "x");
        // The nested and the direct case both fail with the text for ENOTDIR; a fresh TempDir per
        // writer keeps the runs apart.
        EXPECT_EQ(writer.write(plain + "/a/b"), "Not a directory") << "a regular file on the way";
        EXPECT_EQ(writer.write(plain + "/b"), "Not a directory") << "a regular file as the folder";
        EXPECT_EQ(writer.write(dir.Path("new/deeper/target")), "") << "missing folders are made";
        EXPECT_TRUE(QFileInfo::exists(dir.Path("new/deeper/target")));
    }
}

TEST(WriteFailureTest, RemovalSaysWhyAFileStays)
{
    TempDir dir;
    QString reason;
    const QString foreign = dir.Write("foreign.desktop", "[Desktop Entry]\n");
    // A file without the marker line is kept, and the reason says so.
    EXPECT_FALSE(platform::RemoveGeneratedFile(foreign, &reason));
    EXPECT_EQ(reason, "Not written by Tallyfern, so it is left in place");
    EXPECT_TRUE(QFileInfo::exists(foreign));

    // Cleared so that the check below shows a successful removal leaves the reason empty.
    reason.clear();
    const QString mine = dir.Path("mine.desktop");
    ASSERT_TRUE(platform::WriteGeneratedFile(mine, "# Written by Tallyfern\n", false));
    EXPECT_TRUE(platform::RemoveGeneratedFile(mine, &reason));
    EXPECT_EQ(reason, "");
    EXPECT_FALSE(QFileInfo::exists(mine));
}

} // namespace
