// The window's texts in the system's language: English wherever it is not
// Chinese, the program's own (Chinese) dialog texts where it is.

#include "TestSupport.h"
#include "app/Translation.h"
#include "platform/widgets/Dialogs.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// True for Han or Bopomofo characters and for the fullwidth forms block U+FF00–U+FFEF. A fullwidth
// colon "：" (U+FF1A) alone therefore counts, while "All Files(*)" does not.
bool HasChinese(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Script script = c.script();
        const bool fullwidth = c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF;
        if (script == QChar::Script_Han || script == QChar::Script_Bopomofo || fullwidth)
            return true;
    }
    return false;
}

// finished is false when the translation element carries type="unfinished".
struct Message {
    QString translation;
    bool finished = false;
};
// context and source -> translation
using Messages = std::map<std::pair<QString, QString>, Message>;

// Reads a Qt .ts file by start elements only. The latest name element sets the context, the latest
// source sets the text, and each translation is stored under that pair. A pair seen twice keeps
// the later translation.
Messages ReadTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Messages messages;
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation") {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            messages[{context, source}] = {xml.readElementText(), !unfinished};
        }
    }
    // A malformed file fails the calling test but still returns whatever was read up to the error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

const QString EnglishTs = QStringLiteral(TALLYFERN_SOURCE_DIR "/resources/translations/tallyfern_en.ts");

struct LanguageCase {
    const char* locale;
    bool english;
    QString title;
    QStringList filters;
};

TEST(Translation, CountFilesDialogReadsInTheSystemsLanguage)
{
    const QStringList chineseFilters{"所有文件(*)", "可执行文件(*.exe *.dll *.sys)", "压缩文件(*.zip *.rar *.iso)"};
    const QStringList englishFilters{"All Files(*)", "Executable Files(*.exe *.dll *.sys)",
                                     "Archives(*.zip *.rar *.iso)"};
    const LanguageCase cases[] = {
        {"en_US", true, "Choose One or More Files", englishFilters},
        {"de_DE", true, "Choose One or More Files", englishFilters},
        {"zh_CN", false, "选择一个或多个文件", chineseFilters},
        {"zh_TW", false, "选择一个或多个文件", chineseFilters},
        {"C", true, "Choose One or More Files", englishFilters},
    };
    for (const LanguageCase& c : cases) {
        EXPECT_EQ(InstallTranslation(QLocale(QString::fromLatin1(c.locale))), c.english) << c.locale;
        std::vector<platform::FileDialogRequest> asked;
        // The answerer records each request and answers with an empty result, so the dialog is
        // asked exactly once and nothing gets counted.
        platform::SetDialogAnswerers({[&](const platform::FileDialogRequest& request) {
                                          asked.push_back(request);
                                          return platform::FileDialogResult{};
                                      },
                                      {}, {}});
        ResetOptions();
        frm_Main window;
        window.InitSet();
        window.Menus().mnuCalcFile->trigger();
        // Answerers are cleared before the asserts below, so a failing ASSERT cannot leave this
        // recorder in place for later tests.
        platform::SetDialogAnswerers({});
        ASSERT_EQ(asked.size(), 1u) << c.locale;
        EXPECT_EQ(asked[0].title, c.title) << c.locale;
        EXPECT_EQ(asked[0].filters, c.filters) << c.locale;
        EXPECT_EQ(window.Menus().mnuCalcFile->text(), "Count &File...") << c.locale << ": English texts stay";
    }
    // Leaves the process with whatever InstallTranslation sets up for a Chinese locale.
    InstallTranslation(QLocale(QLocale::Chinese));
}

TEST(Translation, NoTextOfTheEnglishTranslationIsLeftChinese)
{
    const Messages messages = ReadTs(EnglishTs);
    ASSERT_FALSE(messages.empty());
    for (const auto& [key, message] : messages) {
        const std::string where = key.first.toStdString() + ": " + key.second.toStdString();
        // An entry with an empty text or marked unfinished fails, even if it has no Chinese in it.
        EXPECT_TRUE(message.finished && !message.translation.isEmpty()) << where;
        EXPECT_FALSE(HasChinese(message.translation)) << where;
    }
}

// A Chinese text added to the program without its English would show in
// Chinese on every system: the program's texts as lupdate finds them.
TEST(Translation, EveryChineseTextOfTheProgramHasItsEnglish)
{
    TempDir dir;
    const QString found = dir.Path("found.ts");
    QProcess lupdate;
    // lupdate scans the source tree into a temporary .ts file, without source locations, so only
    // context and source text form the key.
    lupdate.start(QStringLiteral(TALLYFERN_LUPDATE),
                  {"-silent", "-locations", "none", QStringLiteral(TALLYFERN_SOURCE_DIR "/src"), "-ts", found});
    ASSERT_TRUE(lupdate.waitForFinished(60000) && lupdate.exitCode() == 0) << lupdate.readAllStandardError().toStdString();
    const Messages shipped = ReadTs(EnglishTs);
    int chinese = 0;
    for (const auto& [key, message] : ReadTs(found)) {
        // Only source texts containing Chinese are checked; English sources need no entry.
        if (!HasChinese(key.second))
            continue;
        ++chinese;
        const auto english = shipped.find(key);
        // The entry must exist under the same context and be finished. A matching text in another
        // context does not count.
        EXPECT_TRUE(english != shipped.end() && english->second.finished)
            << key.first.toStdString() << ": " << key.second.toStdString();
    }
    EXPECT_GT(chinese, 0) << "the dialog texts are found";
}

} // namespace
