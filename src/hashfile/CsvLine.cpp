#include "hashfile/CsvLine.h"

QString CsvLine(const QStringList& cells, bool bQuote)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        const QString& cell = cells[i];
        if (bQuote && cell.contains(QLatin1Char(',')))
            line += QLatin1Char('"') + cell + QLatin1Char('"');
        else
            line += cell;
    }
    return line;
}
