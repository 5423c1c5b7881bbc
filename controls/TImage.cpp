#include "controls/TImage.h"

#include <QPainter>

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

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, TBitmap::Width, TBitmap::Height), view());
}
