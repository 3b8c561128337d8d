#pragma once

#include <QString>
#include <QStringList>

// A line of the list export as RFC 4180 has it: the cells joined by ",", a
// cell holding a comma, a double quote, a CR or an LF enclosed in double
// quotes with each of its double quotes doubled.
QString CsvLine(const QStringList& cells);
