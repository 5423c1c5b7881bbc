// The window fitted to its screen on Qt: the scale and arrangement that the shared rule
// chooses for the screen's available area, applied to every control's place and font. Qt
// already draws the layout at the device pixel ratio; a smaller scale is a factor on the
// layout's pixels, so that the window at the ratio (factor 1) is exactly the layout table.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

#include "Form1Window.h"
#include "controls/TStringGrid.h"
#include "controls/WindowFont.h"
#include "form/Form1Layout.h"

namespace {

int times(int pixels, qreal factor)
{
    return static_cast<int>(std::lround(pixels * factor));
}

void setFontHeight(QWidget* control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(std::max(1, pixels));
    control->setFont(font);
}

} // namespace

void Form1Window::fitToScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const qreal ratio = screen->devicePixelRatio();
    const QRect available = screen->availableGeometry();
    const ScreenArea workArea{static_cast<int>(std::lround(available.left() * ratio)),
                              static_cast<int>(std::lround(available.top() * ratio)),
                              static_cast<int>(std::lround((available.left() + available.width()) * ratio)),
                              static_cast<int>(std::lround((available.top() + available.height()) * ratio))};
    const int displayDpi = static_cast<int>(std::lround(96 * ratio));
    // The window manager's frame is known only once the window is shown: the usual one counts.
    const FrameSize frame = scaledFrame(UsualFrame, displayDpi);
    fit_ = fitWindow(workArea, displayDpi, frame);
    const qreal factor = fit_.dpi == displayDpi ? 1.0 : fit_.dpi / (96.0 * ratio);
    placeControls(factor);
    // Rounded up and left, so that a window just fitting keeps its bottom and right inside.
    move(static_cast<int>(std::floor((fit_.client.left - frame.left) / ratio)),
         static_cast<int>(std::floor((fit_.client.top - frame.top) / ratio)));
}

void Form1Window::placeControls(qreal factor)
{
    const WindowLayout& window = form1Window(fit_.arrangement);
    setFont(japaneseGothicFont(times(window.fontHeight, factor)));
    resize(times(window.clientWidth, factor), times(window.clientHeight, factor));
    for (const ControlLayout& c : form1Controls(fit_.arrangement)) {
        auto* control = findChild<QWidget*>(QString::fromUtf8(c.name), Qt::FindDirectChildrenOnly);
        if (control == nullptr)
            continue;
        if (c.fontHeight != 0)
            setFontHeight(control, times(c.fontHeight, factor));
        const int left = times(c.left, factor);
        const int top = times(c.top, factor);
        int width = times(c.left + c.width, factor) - left;
        const int height = times(c.top + c.height, factor) - top;
        // Labels size themselves to their text, as far as the given width does not already hold it.
        if (auto* label = qobject_cast<QLabel*>(control))
            width = std::max(width, label->sizeHint().width());
        control->setGeometry(left, top, width, height);
        if (auto* grid = qobject_cast<TStringGrid*>(control))
            grid->setCellSize(times(ResultGrid.columnWidth, factor), times(ResultGrid.rowHeight, factor));
    }
}
