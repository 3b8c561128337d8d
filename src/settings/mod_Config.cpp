#include "settings/mod_Config.h"

#include "digest/DigestKinds.h"
#include "platform/posix/mod_Main.h"
#include "platform/posix/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <variant>

namespace mod_Config {

namespace {

using platform::IniFile;

const QString SetSection = QStringLiteral("Set");
const QString DisplaySection = QStringLiteral("Display");
const QString FontSection = QStringLiteral("Font");
const QString HashSection = QStringLiteral("Hash");

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// clang before 17 deduces no aggregate's template arguments by itself.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

using SetField = std::variant<bool SettingsRecord::*, int SettingsRecord::*, QString SettingsRecord::*>;

// The keys of the "Set" section in the order they are read and written; their
// defaults are those of a fresh SettingsRecord.
struct SetKey {
    const char* key;
    SetField field;
    // When set, the key is written only while this flag is on; otherwise the
    // file keeps the value it held.
    bool SettingsRecord::*writtenWhile = nullptr;
};

const SetKey SetKeys[] = {
    {"AlwaysOnTop", &SettingsRecord::AlwaysOnTop},
    {"ShowFullPath", &SettingsRecord::ShowFullPath},
    {"LowerHash", &SettingsRecord::LowerHash},
    {"FilterFile", &SettingsRecord::FilterFile},
    {"CalcType", &SettingsRecord::CalcType},
    {"CalcFilter", &SettingsRecord::CalcFilter},
    {"FilterType", &SettingsRecord::FilterType, &SettingsRecord::CalcFilter},
    {"RemoveDir", &SettingsRecord::RemoveDir},
    {"ContextMenu", &SettingsRecord::ContextMenu},
    {"AssocHashFile", &SettingsRecord::AssocHashFile},
};

QString FlagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString NumberText(qint64 number) { return QString::number(number); }

float Magnitude(int number) { return static_cast<float>(std::abs(static_cast<qint64>(number))); }

// The edge that centres a length on the screen, to the nearest whole twip with
// halves going to the even neighbour.
int CentredEdge(double screenLength, float length)
{
    return static_cast<int>(std::nearbyint((screenLength - length) / 2));
}

// The leading decimal number of a text, "." as the decimal point; 0 when none.
float LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().toFloat() : 0;
}

// Up to four decimals, no trailing zeros, "." as the decimal point whatever the
// locale, since the reader takes no other.
QString SizeText(float size)
{
    QString text = QString::number(static_cast<double>(size), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QAnyStringView KeyOf(const DigestKindInfo& info) { return QLatin1StringView(info.name.data(), info.name.size()); }

void LoadSet(const IniFile& ini)
{
    const SettingsRecord defaults;
    for (const SetKey& row : SetKeys) {
        std::visit(Overloaded{
                       [&](bool SettingsRecord::*flag) {
                           Settings.*flag = ini.ReadInt(SetSection, row.key, defaults.*flag) != 0;
                       },
                       // The one integer is CalcType, the walk's depth. The walk treats every
                       // value but 0 as "this folder only", so a hand-edited one reads as 1.
                       [&](int SettingsRecord::*depth) {
                           Settings.*depth = ini.ReadInt(SetSection, row.key, defaults.*depth) == 0 ? 0 : 1;
                       },
                       [&](QString SettingsRecord::*text) {
                           Settings.*text = mod_Main::TrimNull(ini.ReadString(SetSection, row.key, defaults.*text));
                       },
                   },
                   row.field);
    }
}

void LoadDisplay(const IniFile& ini, QSizeF screenTwips)
{
    WindowPlacement.Maximized = ini.ReadInt(DisplaySection, "Maximized", 0) != 0;
    if (WindowPlacement.Maximized) {
        WindowPlacement.Width = WindowPlacement.Height = WindowPlacement.Left = WindowPlacement.Top = 0;
        return;
    }
    const WindowPlacementRecord defaults;
    WindowPlacement.Width = Magnitude(ini.ReadInt(DisplaySection, "Width", static_cast<int>(defaults.Width)));
    WindowPlacement.Height = Magnitude(ini.ReadInt(DisplaySection, "Height", static_cast<int>(defaults.Height)));
    WindowPlacement.Left = static_cast<float>(
        ini.ReadInt(DisplaySection, "Left", CentredEdge(screenTwips.width(), WindowPlacement.Width)));
    WindowPlacement.Top = static_cast<float>(
        ini.ReadInt(DisplaySection, "Top", CentredEdge(screenTwips.height(), WindowPlacement.Height)));
}

void LoadFont(const IniFile& ini)
{
    const FontSettingsRecord defaults;
    FontSettings.FontName = mod_Main::TrimNull(ini.ReadString(FontSection, "FontName", defaults.FontName));
    // The size arrives through a buffer of five characters, so only its first four count.
    const std::optional<QString> size = ini.Value(FontSection, "FontSize");
    FontSettings.FontSize = std::clamp(size ? LeadingNumber(size->left(4)) : defaults.FontSize, 5.0f, 72.0f);
    FontSettings.FontBold = ini.ReadInt(FontSection, "FontBold", 0) != 0;
    FontSettings.FontItalic = ini.ReadInt(FontSection, "FontItalic", 0) != 0;
    // A character set that does not fit leaves the field as it was.
    const int charset = ini.ReadInt(FontSection, "FontCharset", defaults.FontCharset);
    if (charset >= 0 && charset <= 255)
        FontSettings.FontCharset = static_cast<quint8>(charset);
}

void LoadHash(const IniFile& ini)
{
    for (const DigestKindInfo& info : DigestKinds) {
        const bool onByDefault = info.kind == DigestKind::MD5;
        DigestSelection[info.selectionIndex] = ini.ReadInt(HashSection, KeyOf(info), onByDefault) != 0;
    }
}

void SaveSet(IniFile& ini)
{
    for (const SetKey& row : SetKeys) {
        if (row.writtenWhile && !(Settings.*row.writtenWhile))
            continue;
        const QString value = std::visit(Overloaded{
                                             [](bool SettingsRecord::*flag) { return FlagText(Settings.*flag); },
                                             [](int SettingsRecord::*number) {
                                                 return NumberText(std::abs(static_cast<qint64>(Settings.*number)));
                                             },
                                             [](QString SettingsRecord::*text) { return Settings.*text; },
                                         },
                                         row.field);
        ini.WriteString(SetSection, row.key, value);
    }
}

// A maximized window keeps the last normal size and position in the file; a
// minimized one leaves the section as it was.
void SaveDisplay(IniFile& ini, const MainWindowState& window)
{
    switch (window.shape) {
    case MainWindowState::Shape::Maximized:
        ini.WriteString(DisplaySection, "Maximized", FlagText(true));
        break;
    case MainWindowState::Shape::Normal:
        ini.WriteString(DisplaySection, "Maximized", FlagText(false));
        ini.WriteString(DisplaySection, "Width", NumberText(qRound64(window.width)));
        ini.WriteString(DisplaySection, "Height", NumberText(qRound64(window.height)));
        ini.WriteString(DisplaySection, "Left", NumberText(qRound64(window.left)));
        ini.WriteString(DisplaySection, "Top", NumberText(qRound64(window.top)));
        break;
    case MainWindowState::Shape::Minimized:
        break;
    }
}

void SaveFont(IniFile& ini, const FontSettingsRecord& listFont)
{
    ini.WriteString(FontSection, "FontName", listFont.FontName);
    ini.WriteString(FontSection, "FontSize", SizeText(listFont.FontSize));
    ini.WriteString(FontSection, "FontBold", FlagText(listFont.FontBold));
    ini.WriteString(FontSection, "FontItalic", FlagText(listFont.FontItalic));
    ini.WriteString(FontSection, "FontCharset", NumberText(listFont.FontCharset));
}

void SaveHash(IniFile& ini)
{
    for (const DigestKindInfo& info : DigestKinds)
        ini.WriteString(HashSection, KeyOf(info), FlagText(DigestSelection[info.selectionIndex]));
}

} // namespace

QString SettingsFilePath() { return SettingsFilePathFor(QCoreApplication::applicationDirPath()); }

QString SettingsFilePathFor(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(QStringLiteral("Set.ini"));
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tallyfern/Set.ini");
}

void LoadSettings(QSizeF screenTwips) { LoadSettingsFrom(SettingsFilePath(), screenTwips); }

void LoadSettingsFrom(const QString& filePath, QSizeF screenTwips)
{
    const IniFile ini(filePath);
    LoadSet(ini);
    LoadDisplay(ini, screenTwips);
    LoadFont(ini);
    LoadHash(ini);
}

bool SaveSettings(const MainWindowState& window, const FontSettingsRecord& listFont, QString* reason)
{
    return SaveSettingsTo(SettingsFilePath(), window, listFont, reason);
}

bool SaveSettingsTo(const QString& filePath, const MainWindowState& window, const FontSettingsRecord& listFont,
                    QString* reason)
{
    IniFile ini(filePath);
    SaveSet(ini);
    SaveDisplay(ini, window);
    SaveFont(ini, listFont);
    SaveHash(ini);
    if (ini.Save())
        return true;
    if (reason)
        *reason = ini.ErrorText();
    return false;
}

} // namespace mod_Config
