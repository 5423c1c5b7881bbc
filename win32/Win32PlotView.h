#pragma once
// The plot in the analysis window on Windows: the same drawing as the files (plot/, through
// the GDI+ painter), at the view's size, scrolled where the view is smaller than the panels
// need to stay readable. Painted into a bitmap first, so that a repaint never flickers.
#include <memory>

#include <windows.h>

#include "analysis/Analysis.h"
#include "plot/PlotStyle.h"

class Win32PlotView {
public:
    explicit Win32PlotView(HWND parent);

    void setResult(std::shared_ptr<const AnalysisResult> result);
    void place(const RECT& at, int dpi);
    HWND window() const { return window_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    // The whole plot's size: the view's, at least the smallest readable one.
    SIZE contentSize() const;
    void updateScrollBars();
    void scroll(int bar, WORD request);

    HWND window_;
    int dpi_ = 96;
    PlotStyle style_;
    std::shared_ptr<const AnalysisResult> result_;
    POINT offset_{0, 0}; // the part of the plot scrolled out of sight to the left and above
};
