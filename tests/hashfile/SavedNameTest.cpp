/*
 * Tests SavedNames::NameOf, which turns an absolute path into the name written into a hash file,
 * relative to that file's folder. It also tests the HashFileForm helpers that list dialog filters
 * for a selection of digest kinds and pick a form from a file's extension. Names inside the folder
 * come out as plain relative paths. Names outside climb with ".." through the real folders, or
 * stay absolute when those folders do not exist. The last test writes each form with FormLine and
 * reads it back with ReadChecksumLine.
 */
#include "TestSupport.h"
#include "hashfile/ChecksumLine.h"
#include "hashfile/HashFileForm.h"
#include "hashfile/SavedName.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SavedName, RelativeToTheHashFilesFolder)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/data/a.txt", "/data", "a.txt"},
        {"/data/sub/deep/a.txt", "/data", "sub/deep/a.txt"},
        {"/data/sub/a.txt", "/data/", "sub/a.txt"},
        {"/data/-", "/data", "-"},
        {"/data/-x", "/data", "-x"},
        {"/data//./sub/a", "/data", "sub/a"},
    };
    // A leading '-' stays bare, doubled slashes and '.' are folded away, and a trailing slash on
    // the folder changes nothing.
    for (const auto& c : cases)
        EXPECT_EQ(SavedNames(QString::fromUtf8(c.folder)).NameOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.name))
            << c.path;
}

// Where the name climbs out of the folder it follows the real folders, as the
// system resolves ".." through a link; with them gone the path stays absolute.
TEST(SavedName, ClimbingOutFollowsTheRealFolders)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.Path("real/lists")));
    ASSERT_TRUE(QDir().mkpath(dir.Path("other")));
    ASSERT_TRUE(QFile::link(dir.Path("real/lists"), dir.Path("lists")));
    // The temporary folder may itself lie behind a link, so expected names are built on its
    // canonical path.
    const QString root = QDir(dir.Path("")).canonicalPath();
    EXPECT_EQ(SavedNames(root + "/real/lists").NameOf(root + "/other/b.txt"), "../../other/b.txt");
    // lists is a link to real/lists, so ".." from it reaches real, and other/b.txt needs two
    // climbs, not one.
    EXPECT_EQ(SavedNames(root + "/lists").NameOf(root + "/other/b.txt"), "../../other/b.txt") << "through the link";
    // The folder "gone" does not exist, so no relative route is found and the path stays absolute.
    EXPECT_EQ(SavedNames(root + "/lists").NameOf(root + "/gone/b.txt"), root + "/gone/b.txt");
    EXPECT_EQ(SavedNames(root + "/real/lists").NameOf(root + "/other/../other/b.txt"), "../../other/b.txt");

    // One list, rows in turn from different folders.
    SavedNames names(root + "/lists");
    // One SavedNames object serves rows from different folders, and each row must come out as if
    // it were asked alone. lists/sub/y stays under the link and is named relative to it, and "/"
    // stays absolute.
    const std::pair<QString, QString> rows[] = {
        {root + "/other/b.txt", "../../other/b.txt"}, {root + "/other/c.txt", "../../other/c.txt"},
        {root + "/real/x.txt", "../x.txt"},           {root + "/lists/sub/y", "sub/y"},
        {root + "/other/d.txt", "../../other/d.txt"}, {"/", "/"},
    };
    for (const auto& [path, name] : rows)
        EXPECT_EQ(names.NameOf(path), name) << path.toStdString();
}

TEST(HashFileForm, FiltersFollowTheSelection)
{
    // In both calls the .hash form comes first and MD5 File is offered, though MD5 is selected
    // only in the second. MD2 adds no form of its own, and CRC32 adds SFV.
    DigestKindSet kinds = SetOf(DigestKind::SHA256) | SetOf(DigestKind::MD2) | SetOf(DigestKind::CRC32);
    QStringList filters;
    for (const HashFileForm& form : OfferedForms(kinds))
        filters << FilterOf(form);
    EXPECT_EQ(filters, QStringList({"Hash File(*.hash)", "MD5 File(*.md5)", "SHA256 File(*.sha256)", "SFV File(*.sfv)"}));
    filters.clear();
    for (const HashFileForm& form : OfferedForms(SetOf(DigestKind::MD5)))
        filters << FilterOf(form);
    EXPECT_EQ(filters, QStringList({"Hash File(*.hash)", "MD5 File(*.md5)"}));
}

TEST(HashFileForm, TheNamesExtensionNamesTheForm)
{
    // Extensions match without regard to case. No extension, a bare ".md5" name, an extension only
    // in the folder part, and unknown ones like .txt or .md2 all give nothing.
    EXPECT_EQ(FormOfName("/d/x.md5")->style, HashFileForm::Style::Gnu);
    EXPECT_EQ(FormOfName("/d/x.MD5")->kind, DigestKind::MD5);
    EXPECT_EQ(FormOfName("/d/x.sha512")->kind, DigestKind::SHA512);
    EXPECT_EQ(FormOfName("/d/v1.hash")->style, HashFileForm::Style::Labelled);
    EXPECT_EQ(FormOfName("/d/x.sfv")->style, HashFileForm::Style::Sfv);
    for (const char* other : {"/d/x", "/d/x.txt", "/d/.md5", "/d.md5/x", "/d/x.md2"})
        EXPECT_FALSE(FormOfName(other)) << other;
}

// A row without its digest keeps its place in every form and reads back as such.
TEST(HashFileForm, AMissingDigestReadsBackAsMissing)
{
    // Every kind gets '*', the value the failed-digest cases use, and the path holds two spaces to
    // stress each form's path handling.
    std::array<std::optional<QString>, DigestKindCount> digests;
    for (const DigestKindInfo& info : DigestKinds)
        digests[IndexOf(info.kind)] = QStringLiteral("*");
    for (const HashFileForm& form : HashFileForms) {
        SavedNames names("/sums");
        const QString line = FormLine(form, digests, "/sums/sub/gone  file", names);
        // The list path's extension selects the form, and the read path comes back absolute under
        // /sums.
        const std::optional<ChecksumEntry> read =
            ReadChecksumLine(line, ChecksumSourceOf("/sums/list." + ExtensionOf(form)), false);
        ASSERT_TRUE(read) << line.toStdString();
        EXPECT_EQ(read->line.path, "/sums/sub/gone  file") << line.toStdString();
        const std::optional<QString>& digest = read->line.digests[IndexOf(form.kind)];
        // A form may drop the digest or keep '*'; either counts as missing.
        EXPECT_TRUE(!digest || *digest == "*") << line.toStdString();
    }
}

} // namespace
