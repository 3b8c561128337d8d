/*
 * Paints the list's three 16 × 16 row icons with antialiasing on transparent pixmaps, one drawing
 * function each, and returns them in a fixed order.
 */
#include "platform/widgets/RowImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace platform {

namespace {

QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(16, 16);
    // The transparent fill keeps everything outside the shape see-through on the list's
    // background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return QIcon(pixmap);
}

void Tick(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x1e, 0x8e, 0x3e), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path({3, 8.5});
    path.lineTo(6.5, 12);
    path.lineTo(13, 4);
    painter.drawPath(path);
}

void Cross(QPainter& painter)
{
    painter.setPen(QPen(QColor(0xd9, 0x30, 0x25), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void Document(QPainter& painter)
{
    const QColor blue(0x1a, 0x5f, 0xb4);
    // The .5 coordinates put the 1-pixel outlines on pixel centres, keeping them sharp despite
    // antialiasing.
    QPainterPath sheet({3.5, 1.5});
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    painter.setPen(QPen(blue, 1));
    painter.setBrush(QColor(0xdb, 0xe9, 0xfa));
    painter.drawPath(sheet);
    // Draws the folded corner's crease over the already filled sheet.
    painter.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
    for (const double y : {7.5, 9.5, 11.5})
        painter.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

} // namespace

// The order is the images' numbering: tick first, then cross, then document.
QList<QIcon> RowImages() { return {Draw(Tick), Draw(Cross), Draw(Document)}; }

} // namespace platform
