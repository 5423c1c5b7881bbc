/*
 * Carries the plot's drawing calls onto a caller's QPainter, converting pens, colours, rectangles
 * and fonts to Qt types. The constructor saves the QPainter's state and the destructor restores
 * it, so the caller's settings come back and the QtPainter must not outlive the QPainter. Each
 * call sets the pen, brush and font it uses itself, so the calls can come in any order.
 */
#include "plotqt/QtPainter.h"

#include <QFontMetricsF>
#include <QPolygonF>

namespace {

QPen qtPen(const PlotPen& pen)
{
    // A dashed pen uses Qt's own dash pattern, which Qt scales with the pen width.
    QPen q(qtColour(pen.colour), pen.width, pen.dashed ? Qt::DashLine : Qt::SolidLine);
    if (pen.round) {
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

Qt::Alignment qtAlignment(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case TextAlign::Centre: return Qt::AlignCenter;
    case TextAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    }
    // Reached only for a value outside the enumerators.
    return Qt::AlignCenter;
}

QPointF qtPoint(PlotPoint p)
{
    return {p.x, p.y};
}

} // namespace

QFont qtFont(const PlotFont& font)
{
    QStringList families;
    for (const std::string& family : font.families)
        families << QString::fromStdString(family);
    QFont f;
    // Qt tries the families in list order and falls back on its own choice when none is installed.
    f.setFamilies(families);
    f.setPixelSize(font.pixelSize);
    f.setBold(font.bold);
    return f;
}

QColor qtColour(PlotColour colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

QRectF qtRect(const PlotRect& rect)
{
    return QRectF(rect.x, rect.y, rect.w, rect.h);
}

PlotRect plotRect(const QRectF& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QtPainter::QtPainter(QPainter& painter) : painter_(painter)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

QtPainter::~QtPainter()
{
    painter_.restore();
}

void QtPainter::drawLine(PlotPoint from, PlotPoint to, const PlotPen& pen)
{
    painter_.setPen(qtPen(pen));
    painter_.drawLine(qtPoint(from), qtPoint(to));
}

void QtPainter::drawPolyline(const std::vector<PlotPoint>& points, const PlotPen& pen)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const PlotPoint& p : points)
        polygon << qtPoint(p);
    painter_.setPen(qtPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(polygon);
}

void QtPainter::fillRect(const PlotRect& rect, PlotColour colour)
{
    painter_.fillRect(qtRect(rect), qtColour(colour));
}

void QtPainter::strokeRect(const PlotRect& rect, const PlotPen& pen)
{
    painter_.setPen(qtPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(qtRect(rect));
}

void QtPainter::drawCircle(PlotPoint centre, double radius, PlotColour fill, const std::optional<PlotPen>& ring)
{
    // Without a ring the circle is only filled, with no outline.
    if (ring)
        painter_.setPen(qtPen(*ring));
    else
        painter_.setPen(Qt::NoPen);
    painter_.setBrush(qtColour(fill));
    painter_.drawEllipse(qtPoint(centre), radius, radius);
    // Clears the brush again, leaving it as the stroke-only calls set it.
    painter_.setBrush(Qt::NoBrush);
}

void QtPainter::clipTo(const PlotRect& rect)
{
    // setClipRect replaces any earlier clip rather than intersecting with it.
    painter_.setClipRect(qtRect(rect));
}

void QtPainter::noClip()
{
    painter_.setClipping(false);
}

void QtPainter::drawText(const PlotRect& rect, TextAlign align, const std::string& text, const PlotFont& font,
                         PlotColour colour)
{
    painter_.setPen(qtColour(colour));
    painter_.setFont(qtFont(font));
    // Qt centres the text vertically in the rectangle with the font's own metrics; TextSingleLine
    // keeps a newline from starting a second line.
    painter_.drawText(qtRect(rect), int(qtAlignment(align)) | Qt::TextSingleLine, QString::fromStdString(text));
}

void QtPainter::drawTextUpwards(PlotPoint centre, const std::string& text, const PlotFont& font, PlotColour colour)
{
    // Saving and restoring around the transform keeps the rotation from reaching later calls.
    painter_.save();
    painter_.setPen(qtColour(colour));
    painter_.setFont(qtFont(font));
    painter_.translate(centre.x, centre.y);
    painter_.rotate(-90);
    // Wide enough for any caption; centred on the turned point.
    const double room = 4000;
    // In the turned frame the box spans two font heights centred on the origin, so the middle of
    // the text lands on the given point.
    painter_.drawText(QRectF(-room / 2, -font.pixelSize, room, 2.0 * font.pixelSize), Qt::AlignCenter | Qt::TextSingleLine,
                      QString::fromStdString(text));
    painter_.restore();
}

TextMetrics QtPainter::measure(const std::string& text, const PlotFont& font)
{
    // Measured with the fonts Qt finds installed, so the widths follow what this machine draws.
    const QFontMetricsF metrics(qtFont(font));
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.ascent(), metrics.descent()};
}
