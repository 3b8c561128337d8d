/*
 * Checks loading and saving of the INI-style settings file against four global records: Settings,
 * FontSettings, WindowPlacement and DigestSelection. The fixture resets these records before each
 * test, and LoadSettingsFrom fills them from a file. Window sizes and positions are in twips,
 * measured against a screen size passed in at 15 twips a pixel. Load writes the given text into a
 * temporary Set.ini and loads it. Save writes the current records plus a window state and font,
 * then returns the file's bytes, so tests can compare exact text, including CRLF line endings and
 * key order.
 */
#include "settings/mod_Config.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using mod_Config::MainWindowState;
using Shape = MainWindowState::Shape;

namespace {

// 1280 x 960 pixels.
const QSizeF Screen(19200, 14400);

class ConfigTest : public testing::Test {
protected:
    void SetUp() override { ResetRecords(); }

    static void ResetRecords()
    {
        // The records are value-initialized with only selection index 0 turned on, which stands
        // for the state before any load.
        Settings = {};
        FontSettings = {};
        WindowPlacement = {};
        DigestSelection = {true};
    }

    QString Path() const { return m_dir.Path(QStringLiteral("Set.ini")); }

    void Load(const QByteArray& text)
    {
        m_dir.Write(QStringLiteral("Set.ini"), text);
        mod_Config::LoadSettingsFrom(Path(), Screen);
    }

    QByteArray Save(const MainWindowState& window, const FontSettingsRecord& font = {})
    {
        // Save expects success and reads back the whole file. A file that cannot be opened yields
        // empty bytes, so any comparison against it fails.
        EXPECT_TRUE(mod_Config::SaveSettingsTo(Path(), window, font));
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDir m_dir;
};

TEST_F(ConfigTest, WithoutAFileEverythingTakesItsDefault)
{
    // With no file, the window defaults to 15000 by 9000 twips centred on the 19200 by 14400
    // screen. Left is (19200 - 15000) / 2 = 2100, and top is (14400 - 9000) / 2 = 2700.
    mod_Config::LoadSettingsFrom(Path(), Screen);

    EXPECT_EQ(DigestSelection, (DigestSelectionFlags{true}));
    EXPECT_FALSE(WindowPlacement.Maximized);
    EXPECT_EQ(WindowPlacement.Width, 15000);
    EXPECT_EQ(WindowPlacement.Height, 9000);
    EXPECT_EQ(WindowPlacement.Left, 2100);
    EXPECT_EQ(WindowPlacement.Top, 2700);
    EXPECT_EQ(FontSettings.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(FontSettings.FontSize, 8);
    EXPECT_FALSE(FontSettings.FontBold || FontSettings.FontItalic);
    EXPECT_EQ(FontSettings.FontCharset, 0);
    EXPECT_EQ(Settings.FilterType, QStringLiteral("*.exe;*.dll;*.sys;*.zip;*.rar;*.iso"));
    EXPECT_EQ(Settings.RemoveDir, QString());
    EXPECT_EQ(Settings.CalcType, 0);
    EXPECT_FALSE(Settings.AlwaysOnTop || Settings.ShowFullPath || Settings.LowerHash || Settings.FilterFile
                 || Settings.CalcFilter || Settings.ContextMenu || Settings.AssocHashFile);
}

TEST_F(ConfigTest, CentresAnUnplacedWindowToTheNearestEvenHalf)
{
    // Centring halves the spare width and rounds halves to even: 4201 / 2 = 2100.5 gives 2100, and
    // 4203 / 2 = 2101.5 gives 2102. A negative stored width is read as its size. A screen narrower
    // than the window gives a negative left: (12000 - 15000) / 2 = -1500.
    const struct {
        double screenWidth;
        const char* width;
        float left;
    } cases[] = {
        {19200, "15000", 2100},
        {19201, "15000", 2100}, // 2100.5
        {19203, "15000", 2102}, // 2101.5
        {19200, "-15000", 2100},
        {12000, "15000", -1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        m_dir.Write(QStringLiteral("Set.ini"), QByteArray("[Display]\nWidth=") + c.width + "\n");
        mod_Config::LoadSettingsFrom(Path(), QSizeF(c.screenWidth, 14400));
        EXPECT_EQ(WindowPlacement.Width, 15000);
        EXPECT_EQ(WindowPlacement.Left, c.left);
        EXPECT_EQ(WindowPlacement.Top, 2700);
    }
}

TEST_F(ConfigTest, AFirstSaveWritesEveryKeyInOrder)
{
    // Only a few values differ from the defaults, so the expected text shows the full key order.
    // The sections come as [Set], [Display], [Font] and then [Hash], with one hash key per digest
    // kind in kind order rather than by selection index.
    Settings.ShowFullPath = true;
    Settings.CalcFilter = true;
    DigestSelection = {};
    DigestSelection[0] = DigestSelection[4] = DigestSelection[9] = true;
    DigestSelection[InfoOf(DigestKind::XXH3_128).selectionIndex] = true;
    FontSettingsRecord listFont;
    listFont.FontSize = 9;

    EXPECT_EQ(Save({Shape::Normal, 2505, 2190, 14190, 7620}, listFont),
              QByteArray("[Set]\r\nAlwaysOnTop=0\r\nShowFullPath=1\r\nLowerHash=0\r\nFilterFile=0\r\nCalcType=0\r\n"
                         "CalcFilter=1\r\nFilterType=*.exe;*.dll;*.sys;*.zip;*.rar;*.iso\r\nRemoveDir=\r\n"
                         "ContextMenu=0\r\nAssocHashFile=0\r\n"
                         "[Display]\r\nMaximized=0\r\nWidth=14190\r\nHeight=7620\r\nLeft=2505\r\nTop=2190\r\n"
                         "[Font]\r\nFontName=Courier New\r\nFontSize=9\r\nFontBold=0\r\nFontItalic=0\r\nFontCharset=0\r\n"
                         "[Hash]\r\nMD5=1\r\nMD4=0\r\nMD2=0\r\nSHA1=1\r\nSHA256=0\r\nSHA384=0\r\nSHA512=0\r\nCRC32=1\r\n"
                         "SHA224=0\r\nSHA512/256=0\r\nSHA3-256=0\r\nSHA3-512=0\r\nBLAKE2b-512=0\r\nBLAKE2s-256=0\r\n"
                         "XXH3-128=1\r\n"));
}

TEST_F(ConfigTest, WhatIsSavedLoadsBack)
{
    // Every field has a non-default value, including a folder name with a trailing space and a
    // fractional font size, so each one must survive the round trip.
    Settings = {true, true, true, true, 1, true, QStringLiteral("*.txt;*.md"), QStringLiteral("/data/Fotos 2024 "),
                true, true};
    DigestSelection = {false, true, true, false, false, true, true, true, false, false};
    const FontSettingsRecord listFont{QStringLiteral("Noto Sans Mono CJK SC"), 10.5f, true, true, 134};
    // Fractional twips come back as whole numbers: 12000.4 as 12000 and 8000.6 as 8001. A negative
    // left stays negative.
    Save({Shape::Normal, -1200, 300, 12000.4, 8000.6}, listFont);

    const SettingsRecord savedSettings = Settings;
    const DigestSelectionFlags savedSelection = DigestSelection;
    // Resetting between save and load means each later match must come from the file, not from
    // leftover records.
    ResetRecords();
    mod_Config::LoadSettingsFrom(Path(), Screen);

    EXPECT_EQ(Settings.AlwaysOnTop, savedSettings.AlwaysOnTop);
    EXPECT_EQ(Settings.ShowFullPath, savedSettings.ShowFullPath);
    EXPECT_EQ(Settings.LowerHash, savedSettings.LowerHash);
    EXPECT_EQ(Settings.FilterFile, savedSettings.FilterFile);
    EXPECT_EQ(Settings.CalcType, savedSettings.CalcType);
    EXPECT_EQ(Settings.CalcFilter, savedSettings.CalcFilter);
    EXPECT_EQ(Settings.FilterType, savedSettings.FilterType);
    EXPECT_EQ(Settings.RemoveDir, savedSettings.RemoveDir);
    EXPECT_EQ(Settings.ContextMenu, savedSettings.ContextMenu);
    EXPECT_EQ(Settings.AssocHashFile, savedSettings.AssocHashFile);
    EXPECT_EQ(DigestSelection, savedSelection);
    EXPECT_FALSE(WindowPlacement.Maximized);
    EXPECT_EQ(WindowPlacement.Width, 12000);
    EXPECT_EQ(WindowPlacement.Height, 8001);
    EXPECT_EQ(WindowPlacement.Left, -1200);
    EXPECT_EQ(WindowPlacement.Top, 300);
    EXPECT_EQ(FontSettings.FontName, listFont.FontName);
    EXPECT_EQ(FontSettings.FontSize, 10.5f);
    EXPECT_TRUE(FontSettings.FontBold);
    EXPECT_TRUE(FontSettings.FontItalic);
    EXPECT_EQ(FontSettings.FontCharset, 134);
}

TEST_F(ConfigTest, HashKeysMapToTheMenuIndices)
{
    const struct {
        const char* key;
        int index;
    } cases[] = {{"MD5", 0}, {"MD4", 1}, {"MD2", 2}, {"SHA1", 4}, {"SHA256", 5}, {"SHA384", 6}, {"SHA512", 7}, {"CRC32", 9},
                 {"SHA224", 11}, {"SHA512/256", 12}, {"SHA3-256", 13}, {"SHA3-512", 14}, {"BLAKE2b-512", 15},
                 {"BLAKE2s-256", 16}, {"XXH3-128", 17}};
    // Each key is set to 1 and followed by MD5=0, which clears the default. In the MD5 case the
    // key appears twice, and index 0 staying set shows that the first occurrence wins. None of
    // these keys maps to index 3, 8 or 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Load(QByteArray("[Hash]\n") + c.key + "=1\nMD5=0\n");
        DigestSelectionFlags expected{};
        expected[c.index] = true;
        EXPECT_EQ(DigestSelection, expected);
    }
}

// A Set.ini written before the later kinds existed leaves them off.
TEST_F(ConfigTest, AnOlderHashSectionLeavesTheLaterKindsOff)
{
    // Keys missing from a [Hash] section that is present read as off, not as their defaults. Every
    // kind after CRC32 in DigestKind order therefore ends up cleared.
    Load("[Hash]\nMD5=1\nMD4=1\nMD2=1\nSHA1=1\nSHA256=1\nSHA384=1\nSHA512=1\nCRC32=1\n");
    for (const DigestKindInfo& info : DigestKinds)
        EXPECT_EQ(DigestSelection[info.selectionIndex], info.kind <= DigestKind::CRC32) << info.name;
}

TEST_F(ConfigTest, FontSizeIsReadFromItsFirstFourCharactersAndClamped)
{
    const struct {
        const char* stored;
        float size;
    } cases[] = {{"200", 72}, {"72.9", 72}, {"3", 5}, {"abc", 5}, {"", 5}, {"-12", 5},
                 {"10.25", 10.2f}, {"10.5", 10.5f}, {"9pt", 9}, {"12,5", 12}, {"00009", 5}};
    // Only the first four characters are parsed, and the result is clamped to 5..72. So "10.25"
    // reads as "10.2", "00009" reads as "0000" and rises to 5, and "200" drops to 72. Text after a
    // leading number, as in "9pt" and "12,5", is ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Load(QByteArray("[Font]\nFontSize=") + c.stored + "\n");
        EXPECT_FLOAT_EQ(FontSettings.FontSize, c.size);
    }
}

TEST_F(ConfigTest, HandEditedValuesNeverBreakTheRecords)
{
    FontSettings.FontCharset = 7;
    static const char text[] = "[Set]\nAlwaysOnTop=yes\nShowFullPath=-1\nCalcType=2\nRemoveDir=/tmp/a\0b\n"
                               "[Display]\nWidth=-8000\nHeight=huge\nLeft=-300\nTop=1e5\n"
                               "[Font]\nFontName=Mono\0Bold\nFontCharset=300\n"
                               "[Hash]\nMD5=abc\nSHA1=7\n";
    // The literal holds NULs inside values, so its length comes from sizeof minus the final
    // terminator.
    Load(QByteArray(text, sizeof text - 1));
    // Booleans are true for any nonzero number and false for text, so "yes" is off and "-1" is on.
    // CalcType becomes 1 for any nonzero value.
    EXPECT_FALSE(Settings.AlwaysOnTop);
    EXPECT_TRUE(Settings.ShowFullPath);
    EXPECT_EQ(Settings.CalcType, 1);
    // Strings end at an embedded NUL, which leaves "/tmp/a" and "Mono".
    EXPECT_EQ(Settings.RemoveDir, QStringLiteral("/tmp/a"));
    // A negative width is read as its size, non-numeric text reads as 0, and "1e5" reads only its
    // leading 1.
    EXPECT_EQ(WindowPlacement.Width, 8000);
    EXPECT_EQ(WindowPlacement.Height, 0);
    EXPECT_EQ(WindowPlacement.Left, -300);
    EXPECT_EQ(WindowPlacement.Top, 1);
    EXPECT_EQ(FontSettings.FontName, QStringLiteral("Mono"));
    // FontCharset 300 is rejected, so the value set before loading, 7, stays.
    EXPECT_EQ(FontSettings.FontCharset, 7);
    EXPECT_FALSE(DigestSelection[0]);
    EXPECT_TRUE(DigestSelection[4]);

    for (const char* calcType : {"-1", "1", "0"}) {
        SCOPED_TRACE(calcType);
        Load(QByteArray("[Set]\nCalcType=") + calcType + "\n");
        EXPECT_EQ(Settings.CalcType, calcType == QByteArray("0") ? 0 : 1);
    }
}

TEST_F(ConfigTest, AMissingSectionLeavesItsKeysAtTheirDefaults)
{
    // Only [Font] is present, with a single key, so the other font keys and the other sections
    // keep their defaults, including the MD5-only selection.
    Load("[Font]\r\nFontName=DejaVu Sans Mono\r\n");
    EXPECT_EQ(FontSettings.FontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(FontSettings.FontSize, 8);
    EXPECT_EQ(DigestSelection, (DigestSelectionFlags{true}));
    EXPECT_EQ(Settings.FilterType, QStringLiteral("*.exe;*.dll;*.sys;*.zip;*.rar;*.iso"));
    EXPECT_EQ(WindowPlacement.Width, 15000);
}

TEST_F(ConfigTest, ReadsEveryLineEnding)
{
    // CRLF, LF and a lone CR all end lines. The last line has no ending and must still be read.
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(ending).toHex().toStdString());
        Load(QByteArray("[Set]") + ending + "LowerHash=1" + ending + "[Hash]" + ending + "MD5=0" + ending + "CRC32=1");
        EXPECT_TRUE(Settings.LowerHash);
        EXPECT_FALSE(DigestSelection[0]);
        EXPECT_TRUE(DigestSelection[9]);
    }
}

const QByteArray NormalDisplay("[Display]\r\nMaximized=0\r\nWidth=14190\r\nHeight=7620\r\nLeft=2505\r\nTop=2190\r\n");

TEST_F(ConfigTest, AMaximizedWindowKeepsTheLastNormalPlacement)
{
    m_dir.Write(QStringLiteral("Set.ini"), NormalDisplay);
    // A maximized save writes only the flag. The width and position already in the file stay as
    // the last normal placement, and the maximized rectangle is not written.
    const QByteArray saved = Save({Shape::Maximized, -60, -60, 30000, 20000});
    EXPECT_TRUE(saved.startsWith("[Display]\r\nMaximized=1\r\nWidth=14190\r\nHeight=7620\r\nLeft=2505\r\nTop=2190\r\n"));

    // Loading a maximized placement leaves both width and left at 0.
    mod_Config::LoadSettingsFrom(Path(), Screen);
    EXPECT_TRUE(WindowPlacement.Maximized);
    EXPECT_EQ(WindowPlacement.Width, 0);
    EXPECT_EQ(WindowPlacement.Left, 0);

    Save({Shape::Normal, 100, 200, 9000, 6000});
    mod_Config::LoadSettingsFrom(Path(), Screen);
    EXPECT_FALSE(WindowPlacement.Maximized);
    EXPECT_EQ(WindowPlacement.Width, 9000);
    EXPECT_EQ(WindowPlacement.Top, 200);
}

TEST_F(ConfigTest, AMinimizedWindowLeavesTheDisplaySectionAlone)
{
    m_dir.Write(QStringLiteral("Set.ini"), NormalDisplay);
    // A minimized window writes no display values. An existing section is kept as it was, and with
    // no file no section is created.
    EXPECT_TRUE(Save({Shape::Minimized, -32000, -32000, 2400, 450}).startsWith(NormalDisplay));

    QFile::remove(Path());
    EXPECT_FALSE(Save({Shape::Minimized, 0, 0, 0, 0}).contains("Display"));
}

TEST_F(ConfigTest, FilterTypeStaysInTheFileWhileTheFilterIsOff)
{
    // While CalcFilter is off, saving keeps the FilterType already in the file instead of the
    // changed record. Once the filter is on, the record's pattern is written.
    Load("[Set]\nCalcFilter=1\nFilterType=*.iso;*.img\n");
    Settings.CalcFilter = false;
    Settings.FilterType = QStringLiteral("*.changed");
    Save({});

    ResetRecords();
    mod_Config::LoadSettingsFrom(Path(), Screen);
    EXPECT_FALSE(Settings.CalcFilter);
    EXPECT_EQ(Settings.FilterType, QStringLiteral("*.iso;*.img"));

    Settings.CalcFilter = true;
    Settings.FilterType = QStringLiteral("*.txt");
    Save({});
    mod_Config::LoadSettingsFrom(Path(), Screen);
    EXPECT_EQ(Settings.FilterType, QStringLiteral("*.txt"));
}

TEST_F(ConfigTest, UnknownKeysAndCommentsSurviveASave)
{
    // Sections and keys match without regard to case, so the existing "alwaysontop" line keeps its
    // spelling and gets no second key. Missing keys are added after the section's last entry and
    // before its blank line. Other sections and comments stay, and sections absent from the file
    // are appended after them.
    Load("; Tallyfern options\r\n"
         "[set]\r\n"
         "alwaysontop=1\r\n"
         "Theme=dark\r\n"
         "\r\n"
         "[Plugins]\r\n"
         "; one a line\r\n"
         "sha3=1\r\n");
    const QByteArray saved = Save({Shape::Minimized});
    EXPECT_TRUE(saved.startsWith("; Tallyfern options\r\n"
                                 "[set]\r\n"
                                 "alwaysontop=1\r\n"
                                 "Theme=dark\r\n"
                                 "ShowFullPath=0\r\n"));
    EXPECT_TRUE(saved.contains("AssocHashFile=0\r\n\r\n[Plugins]\r\n; one a line\r\nsha3=1\r\n[Font]\r\n"));
    EXPECT_EQ(saved.count("AlwaysOnTop"), 0);
}

class SettingsFolderTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // Both variables are saved here and written back in TearDown, since the folder tests
        // change them.
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        m_savedHome = qgetenv("HOME");
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
        qputenv("HOME", m_savedHome);
    }

    QByteArray m_savedConfigHome;
    QByteArray m_savedHome;
};

TEST_F(SettingsFolderTest, IsTheProgramFolderWhenWritable)
{
    // A writable folder, here the temporary one, holds Set.ini directly. With no argument, the
    // program's own folder is used.
    EXPECT_EQ(mod_Config::SettingsFilePathFor(m_dir.Path({})), m_dir.Path(QStringLiteral("Set.ini")));
    EXPECT_EQ(mod_Config::SettingsFilePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/Set.ini"));
}

TEST_F(SettingsFolderTest, FallsBackToTheConfigurationFolder)
{
    // A folder that does not exist counts as not writable, so the path moves to a program
    // subfolder under XDG_CONFIG_HOME. Saving there creates the missing folders.
    const QString unwritable = m_dir.Path(QStringLiteral("no such folder"));
    qputenv("XDG_CONFIG_HOME", m_dir.Path(QStringLiteral("config")).toUtf8());
    const QString path = mod_Config::SettingsFilePathFor(unwritable);
    EXPECT_EQ(path, m_dir.Path(QStringLiteral("config/Tallyfern/Set.ini")));
    EXPECT_TRUE(mod_Config::SaveSettingsTo(path, {}, {}));
    EXPECT_TRUE(QFile::exists(path));

    // Without XDG_CONFIG_HOME, the same subfolder goes under HOME/.config.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", m_dir.Path(QStringLiteral("home")).toUtf8());
    EXPECT_EQ(mod_Config::SettingsFilePathFor(unwritable), m_dir.Path(QStringLiteral("home/.config/Tallyfern/Set.ini")));
}

} // namespace
