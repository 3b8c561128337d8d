/*
 * Joins cells into one comma-separated line, putting only the cells that NeedsQuotes flags in
 * quotes and doubling the quotes inside them.
 */
#include "hashfile/CsvLine.h"

namespace {

bool NeedsQuotes(const QString& cell)
{
    return cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\r')) ||
           cell.contains(QLatin1Char('\n'));
}

} // namespace

QString CsvLine(const QStringList& cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        const QString& cell = cells[i];
        // For example, the cell a"b is written as "a""b", while the cell abc is written as it is.
        if (NeedsQuotes(cell))
            line += QLatin1Char('"') + QString(cell).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        else
            line += cell;
    }
    return line;
}
