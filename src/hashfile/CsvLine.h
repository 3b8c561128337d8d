#pragma once

#include <QString>
#include <QStringList>

// A line of the list export: the cells joined by ",". When bQuote is set, a
// cell holding a comma is enclosed in double quotes; nothing else is escaped.
QString CsvLine(const QStringList& cells, bool bQuote);
