#pragma once

#include "digest/DigestKinds.h"

#include <QString>
#include <array>

// The persisted options, with the values they take when Set.ini lacks them.
struct SettingsRecord {
    bool AlwaysOnTop = false;
    bool ShowFullPath = false;
    bool LowerHash = false;
    bool FilterFile = false;
    int CalcType = 0;
    bool CalcFilter = false;
    QString FilterType = QStringLiteral("*.exe;*.dll;*.sys;*.zip;*.rar;*.iso");
    QString RemoveDir;
    bool ContextMenu = false;
    bool AssocHashFile = false;
};

struct FontSettingsRecord {
    QString FontName = QStringLiteral("Courier New");
    float FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;
    quint8 FontCharset = 0;
};

// The main window's outer rectangle, in twips.
struct WindowPlacementRecord {
    bool Maximized = false;
    float Width = 15000;
    float Height = 9000;
    float Left = 0;
    float Top = 0;
};

// Indexed like the Hash menu; its separators (3, 8, 10) stay off.
using DigestSelectionFlags = std::array<bool, HashMenuCount>;

extern SettingsRecord Settings;
extern FontSettingsRecord FontSettings;
extern WindowPlacementRecord WindowPlacement;
extern DigestSelectionFlags DigestSelection;
