#include "controls/TImage.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

TImage::TImage(QWidget* parent)
    : QWidget(parent), shown_(TBitmap::Width, TBitmap::Height, QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TImage::view() const
{
    // Shares the bitmap's bytes: blue, green, red per pixel, rows top-down.
    return QImage(bitmap_.bytes().data(), TBitmap::Width, TBitmap::Height, TBitmap::RowBytes,
                  QImage::Format_BGR888);
}

QImage TImage::toImage() const
{
    return view().convertToFormat(QImage::Format_RGB32);
}

int TImage::devicePixelsPerPicturePixel(qreal devicePixelRatio)
{
    // The small tolerance keeps a ratio of 2 computed as 1.9999… at 2.
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 1e-9)));
}

QRect TImage::placeOf(const PixelArea& area) const
{
    const qreal ratio = devicePixelRatioF();
    // Logical size of a picture pixel, and where the centred picture starts.
    const qreal pixel = devicePixelsPerPicturePixel(ratio) / ratio;
    const qreal left = (TBitmap::Width - pixel * TBitmap::Width) / 2;
    const qreal top = (TBitmap::Height - pixel * TBitmap::Height) / 2;
    const QRectF place(left + pixel * area.left, top + pixel * area.top, pixel * (area.right - area.left),
                       pixel * (area.bottom - area.top));
    // One logical pixel more on each side covers the rounding of the picture's device place.
    return place.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void TImage::pictureChanged()
{
    const PixelArea& area = bitmap_.changed();
    if (!area.empty())
        update(placeOf(area));
}

const QImage& TImage::shown()
{
    const PixelArea changed = bitmap_.takeChanged();
    for (int y = changed.top; y < changed.bottom; ++y) {
        const std::uint8_t* from = bitmap_.scanline(y) + changed.left * TBitmap::BytesPerPixel;
        auto* to = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        for (int x = changed.left; x < changed.right; ++x, from += TBitmap::BytesPerPixel)
            to[x] = 0xFF000000u | QRgb{from[2]} << 16 | QRgb{from[1]} << 8 | from[0];
    }
    return shown_;
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Where this control's logical pixels fall on the device: a scale and an offset.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF place = toDevice.mapRect(QRectF(0, 0, TBitmap::Width, TBitmap::Height));
    const int n = devicePixelsPerPicturePixel(toDevice.m11());
    // Whole device pixels, centred in the place: each picture pixel an exact n × n block.
    const QRectF picture(std::round(place.left() + (place.width() - n * TBitmap::Width) / 2),
                         std::round(place.top() + (place.height() - n * TBitmap::Height) / 2), n * TBitmap::Width,
                         n * TBitmap::Height);
    if (picture.size() != place.size())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(toDevice.inverted().mapRect(picture), shown());
}
