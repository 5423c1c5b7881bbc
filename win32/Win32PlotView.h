#pragma once
// The plot in the analysis window on Windows: the same drawing as the files (plot/, through
// the GDI+ painter), at the view's size, scrolled where the view is smaller than the panels
// need to stay readable. The whole plot is drawn into a picture, which a repaint only copies.
// After a fit the fits' thread draws that picture (render(), at its idle priority), so that
// the window's thread, which takes the answers, only shows it.
#include <atomic>
#include <memory>
#include <mutex>

#include <windows.h>

#include "analysis/Analysis.h"
#include "plot/PlotStyle.h"

// The whole plot drawn at one size: a 32-bit top-down picture for BitBlt.
class PlotPicture {
public:
    PlotPicture(const AnalysisResult& result, SIZE size, const PlotStyle& style);
    ~PlotPicture();
    PlotPicture(const PlotPicture&) = delete;
    PlotPicture& operator=(const PlotPicture&) = delete;

    SIZE size() const { return size_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    SIZE size_;
    HBITMAP bitmap_ = nullptr;
};

class Win32PlotView {
public:
    explicit Win32PlotView(HWND parent);

    // Shows the analysis; `picture` is its plot drawn already (or null), used when it has the
    // plot's present size.
    void setResult(std::shared_ptr<const AnalysisResult> result, std::shared_ptr<const PlotPicture> picture = nullptr);
    void place(const RECT& at, int dpi);
    HWND window() const { return window_; }

    // The size the whole plot is drawn at for this analysis; callable from any thread.
    SIZE plotSize(const AnalysisResult& result) const;
    const PlotStyle& style() const { return style_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void updateScrollBars();
    void scroll(int bar, WORD request);

    HWND window_;
    // The view's size and dpi, written by the window's thread and read by the fit's
    // (plotSize) as one whole, under the lock.
    struct Metrics {
        LONG clientWidth = 0;
        LONG clientHeight = 0;
        int dpi = 96;
    };
    Metrics metrics() const;
    mutable std::mutex metricsMutex_;
    Metrics metrics_;
    PlotStyle style_;
    std::shared_ptr<const AnalysisResult> result_;
    std::shared_ptr<const PlotPicture> picture_; // the plot of result_, drawn
    POINT offset_{0, 0}; // the part of the plot scrolled out of sight to the left and above
};
