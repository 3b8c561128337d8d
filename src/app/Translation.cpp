#include "app/Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool InstallTranslation(const QLocale& locale)
{
    // Owned by the application, so that it goes before the application does.
    static QPointer<QTranslator> english;
    delete english; // which also takes it out of the application's translations
    if (locale.language() == QLocale::Chinese)
        return false;
    english = new QTranslator(QCoreApplication::instance());
    return english->load(QStringLiteral(":/i18n/tallyfern_en.qm")) && QCoreApplication::installTranslator(english);
}
