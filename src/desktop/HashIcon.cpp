/*
 * Paints the hash-file sheet with QPainter; HashIconPicture and ProgramIcon share the one drawing
 * and differ only in pixel format and background.
 */
#include "desktop/HashIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// A sheet with a folded corner and four lines of digits, 32 × 32.
QImage SheetPicture(QImage::Format format, QColor ground)
{
    QImage image(32, 32, format);
    image.fill(ground);
    QPainter painter(&image);
    // The top-right corner is cut from (20,1) to (26,7); the polyline then draws the fold's two
    // inner edges.
    const QPolygon sheet({{6, 1}, {20, 1}, {26, 7}, {26, 30}, {6, 30}});
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygon({{20, 1}, {20, 7}, {26, 7}}));
    painter.setPen(QColor(30, 110, 60));
    // Draws lines at y = 11, 16, 21 and 26.
    for (int y = 11; y <= 26; y += 5)
        painter.drawLine(9, y, 23, y);
    return image;
}

} // namespace

// Opaque on white: WriteIconFile saves this picture as both the 24-bit ICO and the PNG.
QImage HashIconPicture() { return SheetPicture(QImage::Format_RGB32, Qt::white); }

QIcon ProgramIcon()
{
    const QIcon sheet(QPixmap::fromImage(SheetPicture(QImage::Format_ARGB32_Premultiplied, Qt::transparent)));
    return QIcon::fromTheme(QStringLiteral("tallyfern"), sheet);
}
