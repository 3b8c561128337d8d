#include "app/Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool InstallTranslation(const QLocale& locale)
{
    static QTranslator english;
    QCoreApplication::removeTranslator(&english);
    if (locale.language() == QLocale::Chinese)
        return false;
    return english.load(QStringLiteral(":/i18n/tallyfern_en.qm")) && QCoreApplication::installTranslator(&english);
}
