#pragma once

class QLocale;

// Puts the window's texts into the language of the locale: the English
// translation wherever the language is not Chinese, the program's own texts
// (the dialogs' Chinese ones among them) where it is. Replaces the translation
// installed before; true when the English one is installed now.
bool InstallTranslation(const QLocale& locale);
