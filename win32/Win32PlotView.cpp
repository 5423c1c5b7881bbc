/*
 * Shows a plot of an analysis result in a scrollable window, as a pre-rendered bitmap at least as
 * large as the window. PlotPicture renders a result with GDI+ into a DIB section of a given size.
 * The view either receives one through setResult or builds one in paint when the size it needs has
 * changed, then copies the visible part at the scroll offset. The dpi and client size in metrics_
 * are read and written only under metricsMutex_, so plotSize always takes a consistent copy.
 */
#include "win32/Win32PlotView.h"

#include <algorithm>

#include <gdiplus.h>

#include "analysisform/PlotViewSize.h"
#include "plot/ConditionPlot.h"
#include "plotwin/GdiplusPainter.h"
#include "win32/ErrorBox.h"
#include "win32/OwnerProcedure.h"
#include "win32/PlacedControl.h"

namespace {

constexpr const wchar_t* ClassName = L"MullerLyerPlotView";

} // namespace

PlotPicture::PlotPicture(const AnalysisResult& result, SIZE size, const PlotStyle& style) : size_(size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down, as GDI+ lays out its rows
    info.bmiHeader.biPlanes = 1;
    // 32 bits per pixel, so each row is exactly cx * 4 bytes, the stride handed to the GDI+ bitmap
    // below.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // With no DIB section the picture stays empty; paint checks bitmap() before drawing.
    if (bitmap_ == nullptr)
        return;
    // GDI+ draws straight into the picture's pixels: no device context, so any thread may.
    Gdiplus::Bitmap target(size.cx, size.cy, size.cx * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits));
    Gdiplus::Graphics graphics(&target);
    GdiplusPainter painter(graphics);
    // The Graphics and Bitmap wrappers end with the constructor; the drawing stays in the
    // section's bits, owned by bitmap_.
    paintConditions(painter, PlotRect{0, 0, double(size.cx), double(size.cy)}, result, style);
}

PlotPicture::~PlotPicture()
{
    if (bitmap_ != nullptr)
        DeleteObject(bitmap_);
}

Win32PlotView::Win32PlotView(HWND parent) : result_(std::make_shared<const AnalysisResult>())
{
    registerWindowClass(ClassName);
    window_ = CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32PlotView::procedure));
}

void Win32PlotView::setResult(std::shared_ptr<const AnalysisResult> result,
                              std::shared_ptr<const PlotPicture> picture)
{
    // The plot's smallest size depends on the number of conditions, so the scroll ranges are
    // recomputed only when that count changes.
    const bool shapeChanged = result->conditions.size() != result_->conditions.size();
    result_ = std::move(result);
    // picture may be empty or sized for another window; paint then renders a fresh one.
    picture_ = std::move(picture);
    if (shapeChanged)
        updateScrollBars();
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32PlotView::place(const RECT& at, int dpi)
{
    {
        const std::lock_guard lock(metricsMutex_);
        metrics_.dpi = dpi;
    }
    MoveWindow(window_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    updateScrollBars();
}

Win32PlotView::Metrics Win32PlotView::metrics() const
{
    const std::lock_guard lock(metricsMutex_);
    return metrics_;
}

SIZE Win32PlotView::plotSize(const AnalysisResult& result) const
{
    const Metrics view = metrics();
    const ScreenSize smallest = smallestPlotSize(int(result.conditions.size()));
    // The plot fills the window, and grows past it with scroll bars when the window is smaller
    // than the smallest size for the number of conditions.
    return {std::max<LONG>(view.clientWidth, scaled(smallest.width, view.dpi)),
            std::max<LONG>(view.clientHeight, scaled(smallest.height, view.dpi))};
}

void Win32PlotView::updateScrollBars()
{
    // Each bar's range is the plot's size; a bar whose page holds it all hides itself. The
    // client area changes as a bar comes or goes, so twice.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client;
        GetClientRect(window_, &client);
        {
            const std::lock_guard lock(metricsMutex_);
            metrics_.clientWidth = client.right;
            metrics_.clientHeight = client.bottom;
        }
        const SIZE content = plotSize(*result_);
        // The offset stays within the content: 1000 wide in a 600-wide client allows 0 to 400.
        offset_.x = std::clamp<LONG>(offset_.x, 0, std::max<LONG>(0, content.cx - client.right));
        offset_.y = std::clamp<LONG>(offset_.y, 0, std::max<LONG>(0, content.cy - client.bottom));
        SCROLLINFO across{sizeof across, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(content.cx) - 1, UINT(client.right),
                          int(offset_.x), 0};
        SCROLLINFO down{sizeof down, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(content.cy) - 1, UINT(client.bottom),
                        int(offset_.y), 0};
        SetScrollInfo(window_, SB_HORZ, &across, TRUE);
        SetScrollInfo(window_, SB_VERT, &down, TRUE);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32PlotView::scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    // A line is 40 units at the current dpi.
    const int line = scaled(40, metrics().dpi);
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    // Other requests, such as SB_TOP or SB_ENDSCROLL, change nothing.
    default: return;
    }
    // The last position shows the content's end: with nMax 999 and a page of 600, at most 400.
    position = std::clamp(position, 0, std::max(0, info.nMax - int(info.nPage) + 1));
    (bar == SB_HORZ ? offset_.x : offset_.y) = position;
    updateScrollBars();
}

void Win32PlotView::paint()
{
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(window_, &paintStruct);
    const SIZE size = plotSize(*result_);
    // Rebuilt when missing or when its size no longer matches, as after a resize or a dpi change;
    // if construction throws, picture_ is not replaced.
    if (!picture_ || picture_->size().cx != size.cx || picture_->size().cy != size.cy)
        runHandler([&] { picture_ = std::make_shared<const PlotPicture>(*result_, size, style_); });
    if (picture_ && picture_->bitmap() != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture_->bitmap());
        // Scrolled, only the part in sight.
        const RECT& r = paintStruct.rcPaint;
        // The source is shifted by the scroll offset, so client point (0, 0) shows plot pixel
        // (offset_.x, offset_.y).
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left + offset_.x, r.top + offset_.y,
               SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(window_, &paintStruct);
}

LRESULT Win32PlotView::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // every pixel is painted
    case WM_SIZE:
        updateScrollBars();
        return 0;
    case WM_HSCROLL:
        scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        // Whole notches only: a delta of 240 scrolls two lines up, and one of 60 does nothing.
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        for (int i = 0; i < std::abs(steps); ++i)
            scroll(SB_VERT, steps > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32PlotView::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return forwardToOwner(window, message, wParam, lParam, &Win32PlotView::handle);
}
