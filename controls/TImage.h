#pragma once
// A picture control showing a TBitmap in a place of 400 × 400 layout pixels, never smoothed.
// On a scaled screen each picture pixel is an exact n × n block of device pixels, n being
// the whole part of the layout's scale (the place's device pixels per picture pixel, at
// least 1), so that a stimulus keeps its proportions; the picture is centred in its place
// and the rest is the window's colour.
#include <chrono>

#include <QImage>
#include <QWidget>

#include "canvas/TBitmap.h"

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    TBitmap& Picture() { return bitmap_; }
    const TBitmap& Picture() const { return bitmap_; }

    // A copy of the picture, one pixel per picture pixel.
    QImage toImage() const;

    // n: device pixels per picture pixel, in each direction, at a scale of the place.
    static int devicePixelsPerPicturePixel(qreal scale);

    // Schedules a repaint of the part of the place that the drawings since the last paint
    // changed (nothing when they changed no pixel).
    void pictureChanged();

    // When the latest change of the picture was painted into the window, the moment it went
    // to the display; while that paint is still to come, when the change was made.
    std::chrono::steady_clock::time_point shownAt() const { return shownAt_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPicture(QPaintEvent* event);
    QImage view() const;
    // The logical pixels of this control that show the picture pixels of the area, or a few more.
    QRect placeOf(const PixelArea& area) const;

    TBitmap bitmap_;
    std::chrono::steady_clock::time_point shownAt_{};
    bool changeShown_ = true;
};
