/*
 * Draws a 32 × 32 opaque image on white: a grey-outlined sheet with a folded corner, and green
 * lines standing for digits.
 */
#include "settings/HashIcon.h"

#include <QPainter>
#include <QPolygon>

QImage HashIconPicture()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A sheet with a folded corner and four lines of digits.
    const QPolygon sheet({{6, 1}, {20, 1}, {26, 7}, {26, 30}, {6, 30}});
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygon({{20, 1}, {20, 7}, {26, 7}}));
    painter.setPen(QColor(30, 110, 60));
    // y runs 11, 16, 21, 26, giving four lines.
    for (int y = 11; y <= 26; y += 5)
        painter.drawLine(9, y, 23, y);
    return image;
}
