#include "controls/TImage.h"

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
    painter.drawImage(QRect(0, 0, TBitmap::Width, TBitmap::Height), shown());
}
