#include "controls/TImage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <QPaintEvent>
#include <QPainter>

namespace {

// Blue, green, red bytes to the screen's 0xffRRGGBB. On a little-endian machine the four
// bytes from a pixel's blue on read as one word hold the pixel in its low three bytes; the
// last pixel of a row, whose fourth byte may lie past the picture, is read byte by byte.
void toScreenPixels(const std::uint8_t* from, QRgb* to, int count)
{
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 1 < count; ++x, from += TBitmap::BytesPerPixel) {
            std::uint32_t word;
            std::memcpy(&word, from, sizeof word);
            to[x] = 0xFF000000u | (word & 0x00FFFFFFu);
        }
    }
    for (; x < count; ++x, from += TBitmap::BytesPerPixel)
        to[x] = 0xFF000000u | QRgb{from[2]} << 16 | QRgb{from[1]} << 8 | from[0];
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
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

int TImage::devicePixelsPerPicturePixel(qreal scale)
{
    // The small tolerance keeps a scale of 2 computed as 1.9999… at 2.
    return std::max(1, static_cast<int>(std::floor(scale + 1e-9)));
}

QRect TImage::placeOf(const PixelArea& area) const
{
    const qreal ratio = devicePixelRatioF();
    // Logical size of a picture pixel, and where the centred picture starts.
    const qreal pixel = devicePixelsPerPicturePixel(width() * ratio / TBitmap::Width) / ratio;
    const qreal left = (width() - pixel * TBitmap::Width) / 2;
    const qreal top = (height() - pixel * TBitmap::Height) / 2;
    const QRectF place(left + pixel * area.left, top + pixel * area.top, pixel * (area.right - area.left),
                       pixel * (area.bottom - area.top));
    // One logical pixel more on each side covers the rounding of the picture's device place.
    return place.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void TImage::pictureChanged()
{
    const PixelArea area = bitmap_.takeChanged();
    if (area.empty())
        return;
    update(placeOf(area));
    shownAt_ = std::chrono::steady_clock::now();
    changeShown_ = false;
}

void TImage::paintEvent(QPaintEvent* event)
{
    paintPicture(event);
    // The window's backing store goes to the display right after its paint.
    if (!changeShown_) {
        shownAt_ = std::chrono::steady_clock::now();
        changeShown_ = true;
    }
}

void TImage::paintPicture(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Where this control's logical pixels fall on the device: a scale and an offset.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF place = toDevice.mapRect(QRectF(rect()));
    const int n = devicePixelsPerPicturePixel(place.width() / TBitmap::Width);
    // Whole device pixels, centred in the place: each picture pixel an exact n × n block.
    const QRectF picture(std::round(place.left() + (place.width() - n * TBitmap::Width) / 2),
                         std::round(place.top() + (place.height() - n * TBitmap::Height) / 2), n * TBitmap::Width,
                         n * TBitmap::Height);
    if (picture.size() != place.size())
        painter.fillRect(rect(), palette().color(QPalette::Window));

    // Only the picture pixels under the area to paint are shown, and of those only the ones
    // drawn since the picture was last filled as a whole are converted to the screen's 32-bit
    // form, a band of rows at a time; the rest is that fill's colour. An answer repaints a
    // few rows of the bar, and no second copy of the picture is kept.
    const QTransform toLogical = toDevice.inverted();
    const QRectF exposed = toDevice.mapRect(QRectF(event->rect())) & picture;
    if (exposed.isEmpty())
        return;
    const auto logicalPlace = [&](int left, int top, int right, int bottom) {
        return toLogical.mapRect(
            QRectF(picture.left() + n * left, picture.top() + n * top, n * (right - left), n * (bottom - top)));
    };
    const int left = std::clamp(int(std::floor((exposed.left() - picture.left()) / n)), 0, TBitmap::Width);
    const int right = std::clamp(int(std::ceil((exposed.right() - picture.left()) / n)), 0, TBitmap::Width);
    const int top = std::clamp(int(std::floor((exposed.top() - picture.top()) / n)), 0, TBitmap::Height);
    const int bottom = std::clamp(int(std::ceil((exposed.bottom() - picture.top()) / n)), 0, TBitmap::Height);
    const Bgr fill = bitmap_.lastFill();
    painter.fillRect(logicalPlace(left, top, right, bottom), QColor(fill.r, fill.g, fill.b));

    const PixelArea drawn = bitmap_.differingFromFill(fill);
    const int drawnLeft = std::max(left, drawn.left), drawnRight = std::min(right, drawn.right);
    const int drawnTop = std::max(top, drawn.top), drawnBottom = std::min(bottom, drawn.bottom);
    if (drawnLeft >= drawnRight || drawnTop >= drawnBottom)
        return;
    constexpr int BandRows = 32;
    const int columns = drawnRight - drawnLeft;
    QImage band(columns, std::min(BandRows, drawnBottom - drawnTop), QImage::Format_RGB32);
    for (int first = drawnTop; first < drawnBottom; first += BandRows) {
        const int rows = std::min(BandRows, drawnBottom - first);
        for (int row = 0; row < rows; ++row)
            toScreenPixels(bitmap_.scanline(first + row) + drawnLeft * TBitmap::BytesPerPixel,
                           reinterpret_cast<QRgb*>(band.scanLine(row)), columns);
        painter.drawImage(logicalPlace(drawnLeft, first, drawnRight, first + rows), band, QRectF(0, 0, columns, rows));
    }
}
