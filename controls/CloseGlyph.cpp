/*
 * Draws the close icon as a dark red antialiased cross on transparent pixmaps, one for each of
 * three sizes.
 */
#include "controls/CloseGlyph.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap cross(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x00, 0x00), size / 8.0, Qt::SolidLine, Qt::RoundCap));
    // The stroke is an eighth of the size and the inset a fifth. At 16 px the stroke is 2 wide and
    // runs from (3.2,3.2) to (12.8,12.8).
    const qreal inset = size / 5.0;
    painter.drawLine(QPointF(inset, inset), QPointF(size - inset, size - inset));
    painter.drawLine(QPointF(size - inset, inset), QPointF(inset, size - inset));
    return pixmap;
}

} // namespace

QIcon closeGlyph()
{
    // Sizes for the usual button icon at scales 1, 1.5 and 2; Qt picks the nearest.
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(cross(size));
    return icon;
}
