/*
 * Gives Qt the program's name and its version, formed as major.minor.patch from the build's
 * version macros; for example, 2, 0 and 1 give 2.0.1.
 */
#include "settings/Application.h"

#include <QCoreApplication>

void DescribeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tallyfern"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(TALLYFERN_VERSION_MAJOR)
                                                .arg(TALLYFERN_VERSION_MINOR)
                                                .arg(TALLYFERN_VERSION_PATCH));
}
