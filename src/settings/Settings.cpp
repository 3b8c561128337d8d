/*
 * Defines the shared option records; only DigestSelection's first flag starts on.
 */
#include "settings/Settings.h"

SettingsRecord Settings;
FontSettingsRecord FontSettings;
WindowPlacementRecord WindowPlacement;
DigestSelectionFlags DigestSelection{true};
