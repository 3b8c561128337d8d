/*
 * Checks the program's file, folder and font dialogs without showing them, except in the last
 * test. The fixture installs answerers that record each request and return an answer the test set
 * beforehand. Each case sets fileAnswer, folderAnswer or fontAnswer, calls a mod_Dialog function,
 * then checks both the result and what was asked. Free tests cover the pure helpers
 * WithDefaultSuffix and SuffixOfFilter. The last test runs Qt's real QFontDialog and closes it
 * from a zero-delay timer that fires once the dialog's modal loop is running.
 */
#include "TestSupport.h"
#include "platform/widgets/Dialogs.h"
#include "ui/main/mod_Dialog.h"

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::FileDialogRequest;
using platform::FileDialogResult;

// Answers every dialog as a person would, and keeps what each one was asked.
class DialogTest : public testing::Test {
protected:
    // The three answerers are given in the order file, folder, font. Each lambda reads the
    // fixture's answer field when it is called, so a test may change the field between calls.
    void SetUp() override
    {
        platform::SetDialogAnswerers({[this](const FileDialogRequest& request) {
                                          asked.push_back(request);
                                          return fileAnswer;
                                      },
                                      [this](const QString&) { return folderAnswer; },
                                      [this](const platform::FontDialogRequest& request) {
                                          fontAsked = request;
                                          return fontAnswer;
                                      }});
    }
    // The lambdas capture this fixture, so the answerers are cleared before the fixture is
    // destroyed.
    void TearDown() override { platform::SetDialogAnswerers({}); }

    // One entry per file dialog shown, in call order; tests index it by the order of their own
    // calls.
    std::vector<FileDialogRequest> asked;
    // A default-constructed result stands for Cancel: the save-hash test expects an empty path
    // from it.
    FileDialogResult fileAnswer;
    QString folderAnswer;
    platform::FontDialogRequest fontAsked;
    // Empty means Cancel: ShowFontDialog then returns false and leaves the list's font unchanged.
    std::optional<QFont> fontAnswer;
};

TEST(DefaultSuffix, AppendedOnlyToANameWithoutExtension)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/d/list", "/d/list.hash"},         {"/d/list.hash", "/d/list.hash"}, {"/d/list.md5", "/d/list.md5"},
        {"/d/v1.2/list", "/d/v1.2/list.hash"}, {"/d/.hidden", "/d/.hidden.hash"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::WithDefaultSuffix(c.typed, "hash"), c.saved) << c.typed;
    EXPECT_EQ(platform::WithDefaultSuffix("/d/list", ""), "/d/list");
}

// Indexes that name no filter give the default: 0 and 6 lie outside the five filters, which are
// counted from 1. Index 1 yields md5 and 2 yields csv, each having a single extension. Index 3 has
// two extensions, 4 matches every name and 5 has no dot, so all three fall back to hash.
TEST(DefaultSuffix, TheChosenFilterGivesItWhenItHasOneExtension)
{
    const FileDialogRequest request{FileDialogRequest::Mode::Save,
                                    "Save",
                                    {"MD5 File(*.md5)", "*.csv", "Checksum File(*.md5 *.sha1)", "所有文件(*)", "*SUMS"},
                                    "hash"};
    const char* expected[] = {"hash", "md5", "csv", "hash", "hash", "hash", "hash"};
    for (int index = 0; index <= 6; ++index)
        EXPECT_EQ(platform::SuffixOfFilter(request, index), expected[index]) << index;
}

// The typed extension names the form; a name without one gets the chosen filter's.
TEST_F(DialogTest, SaveHashFormFollowsTheNameThenTheFilter)
{
    // With MD5 and SHA1 offered, the filters are Hash, MD5 and SHA1, numbered 1 to 3 as the cases
    // use them.
    const std::vector<HashFileForm> offered = OfferedForms(SetOf(DigestKind::MD5) | SetOf(DigestKind::SHA1));
    const struct {
        const char* typed;
        int filter;
        const char* saved;
        HashFileForm::Style style;
        DigestKind kind;
    } cases[] = {
        {"/tmp/typed", 1, "/tmp/typed.hash", HashFileForm::Style::Labelled, DigestKind::MD5},
        {"/tmp/typed", 2, "/tmp/typed.md5", HashFileForm::Style::Gnu, DigestKind::MD5},
        {"/tmp/typed", 3, "/tmp/typed.sha1", HashFileForm::Style::Gnu, DigestKind::SHA1},
        {"/tmp/x.md5", 1, "/tmp/x.md5", HashFileForm::Style::Gnu, DigestKind::MD5},
        {"/tmp/x.hash", 2, "/tmp/x.hash", HashFileForm::Style::Labelled, DigestKind::MD5},
        {"/tmp/x.sfv", 1, "/tmp/x.sfv", HashFileForm::Style::Sfv, DigestKind::CRC32},
        {"/tmp/x.txt", 3, "/tmp/x.txt", HashFileForm::Style::Gnu, DigestKind::SHA1},
    };
    // A typed extension decides the form even against the filter: x.hash with filter 2 stays
    // Labelled, and .sfv gives the SFV form with CRC32 though it is not offered. A name without an
    // extension takes the filter's extension and form, so typed with filter 3 becomes typed.sha1
    // in Gnu style. The unrecognised .txt is kept while the form comes from filter 3.
    for (const auto& c : cases) {
        fileAnswer = {{c.typed}, c.filter};
        // Each case starts from the same form, so a style or kind left over from the previous case
        // cannot pass as correct.
        HashFileForm form = HashFileForms[2];
        EXPECT_EQ(mod_Dialog::ShowSaveHashDialog(nullptr, "Save Hash", offered, form), c.saved) << c.typed;
        EXPECT_EQ(form.style, c.style) << c.typed << " " << c.filter;
        EXPECT_EQ(form.kind, c.kind) << c.typed << " " << c.filter;
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(asked[0].title, "Save Hash");
    // Only the first request is checked; every case asks with the same title and filters.
    EXPECT_EQ(asked[0].filters, QStringList({"Hash File(*.hash)", "MD5 File(*.md5)", "SHA1 File(*.sha1)"}));

    // The cancelled answer. The check below relies on HashFileForms[2] having kind MD4, so an
    // untouched form is visible.
    fileAnswer = {};
    HashFileForm form = HashFileForms[2];
    EXPECT_EQ(mod_Dialog::ShowSaveHashDialog(nullptr, "Save Hash", offered, form), "");
    EXPECT_EQ(form.kind, DigestKind::MD4) << "a cancelled dialog leaves the form alone";
}

TEST_F(DialogTest, EachFileDialogAsksItsOwnWay)
{
    fileAnswer = {{"/tmp/export"}, 1};
    // The list save dialog's only filter is *.csv, so the extensionless name gets .csv; opening a
    // hash file instead returns the name exactly as chosen.
    EXPECT_EQ(mod_Dialog::ShowSaveListDialog(nullptr, "Save"), "/tmp/export.csv");
    fileAnswer = {{"/tmp/a.hash"}, 1};
    EXPECT_EQ(mod_Dialog::ShowOpenHashDialog(nullptr, "Open Hash"), "/tmp/a.hash");
    fileAnswer = {{"/tmp/noext"}, 1};
    EXPECT_EQ(mod_Dialog::ShowOpenHashDialog(nullptr, "Open Hash"), "/tmp/noext") << "no suffix on opening";
    fileAnswer = {{"/tmp/a", "/tmp/b"}, 1};
    EXPECT_EQ(mod_Dialog::ShowOpenFilesDialog(nullptr, "选择一个或多个文件"), QStringList({"/tmp/a", "/tmp/b"}));

    // One request per call above; the third, for the second open, is not checked.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].filters, QStringList({"*.csv"}));
    EXPECT_EQ(asked[1].mode, FileDialogRequest::Mode::OpenFile);
    EXPECT_EQ(asked[1].filters,
              QStringList({"Hash File(*.hash)", "Checksum File(*.md5 *.md5sum *.md4 *.sha1 *.sha1sum *.sha256 "
                                                "*.sha256sum *.sha384 *.sha384sum *.sha512 *.sha512sum *.sha224 *.sha224sum *.sha512-256 "
                                                "*.sha512-256sum *.sha3-256 *.sha3-256sum *.sha3-512 *.sha3-512sum *.b2 "
                                                "*.b2sum *.blake2s *.blake2ssum *.xxh128 *.xxh128sum *.sfv *SUMS *sums)"}))
        << "the program's own form stays first, and so selected";
    // Opening several files offers three filters, and the first must match every name.
    EXPECT_EQ(asked[3].mode, FileDialogRequest::Mode::OpenFiles);
    EXPECT_EQ(asked[3].title, "选择一个或多个文件");
    EXPECT_EQ(asked[3].filters.size(), 3);
    EXPECT_EQ(asked[3].filters.first(), "所有文件(*)") << "every file, with or without a dot";
}

TEST_F(DialogTest, FolderBrowserHandsBackTheChoice)
{
    // Whatever folder the chooser answers is returned unchanged, and an empty answer comes back
    // empty.
    folderAnswer = "/srv/data";
    EXPECT_EQ(mod_Dialog::ShowBrowseFolder(nullptr), "/srv/data");
    folderAnswer = "";
    EXPECT_EQ(mod_Dialog::ShowBrowseFolder(nullptr), "");
}

class FontDialogTest : public DialogTest {
protected:
    // The list starts as 8-point underlined Courier New, so every attribute the chooser sets
    // differs from it and the underline can show it is kept.
    FontDialogTest()
    {
        QFont start(QStringLiteral("Courier New"));
        start.setPointSizeF(8);
        start.setUnderline(true);
        list.setFont(start);
    }
    // A bold italic DejaVu Sans answer of the given size.
    QFont Chosen(double size) const
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(size);
        font.setItalic(true);
        font.setWeight(QFont::Bold);
        return font;
    }
    QWidget list;
};

TEST_F(FontDialogTest, AppliesTheChoiceWithinFiveToSeventyTwoPoints)
{
    const struct {
        double chosen;
        double applied;
    } sizes[] = {{10.5, 10.5}, {12, 12}, {9.25, 9.3}, {3, 5}, {96, 72}};
    for (const auto& s : sizes) {
        fontAnswer = Chosen(s.chosen);
        ASSERT_TRUE(mod_Dialog::ShowFontDialog(nullptr, list));
        EXPECT_DOUBLE_EQ(list.font().pointSizeF(), s.applied) << s.chosen;
    }
    // The limits are also passed to the chooser, not only applied to its answer.
    EXPECT_EQ(fontAsked.minimumPointSize, 5);
    EXPECT_EQ(fontAsked.maximumPointSize, 72);
    EXPECT_EQ(list.font().family(), "DejaVu Sans");
    EXPECT_TRUE(list.font().italic());
    EXPECT_TRUE(list.font().bold()) << "bold follows the weight";
    EXPECT_TRUE(list.font().underline()) << "the underline is not the chooser's to change";
}

TEST_F(FontDialogTest, CancelChangesNothing)
{
    const QFont before = list.font();
    fontAnswer.reset();
    EXPECT_FALSE(mod_Dialog::ShowFontDialog(nullptr, list));
    EXPECT_EQ(list.font(), before);
    // initial is recorded from the list's font as set up, since Cancel leaves that font in place.
    EXPECT_EQ(fontAsked.initial.family(), "Courier New") << "the chooser starts from the list's font";
}

// Qt's own chooser, answered by pressing OK on it without a change: the list
// keeps its font, also one whose family is not installed here.
TEST(FontChooser, OkWithoutAChangeKeepsTheFontAndLimitsTypedSizes)
{
    const struct {
        const char* family;
        double size;
        bool bold;
        bool italic;
    } starts[] = {{"DejaVu Sans", 10.5, false, false},
                  {"Courier New", 8, false, false},
                  {"No Such Family Anywhere", 9, true, true}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.family);
        QWidget list;
        QFont font(QString::fromLatin1(start.family));
        font.setPointSizeF(start.size);
        font.setBold(start.bold);
        font.setItalic(start.italic);
        list.setFont(font);
        // Stays 0 unless a line edit in the dialog carries a QIntValidator, so a missing size
        // limit fails the last check.
        int top = 0;
        // ShowFontDialog blocks while the modal dialog runs; this zero-delay timer fires inside
        // that loop, reads the size limit and presses OK.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (const auto* sizes = qobject_cast<const QIntValidator*>(edit->validator()))
                    top = sizes->top();
            }
            // Accepting with no change must hand back the starting font intact, even for the
            // family that is not installed.
            dialog->accept();
        });
        ASSERT_TRUE(mod_Dialog::ShowFontDialog(nullptr, list));
        EXPECT_EQ(list.font().family(), QString::fromLatin1(start.family));
        EXPECT_DOUBLE_EQ(list.font().pointSizeF(), start.size);
        EXPECT_EQ(list.font().bold(), start.bold);
        EXPECT_EQ(list.font().italic(), start.italic);
        EXPECT_EQ(top, 72);
    }
}

} // namespace
