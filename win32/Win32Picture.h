#pragma once
// A 400 × 400 picture: our canvas's bitmap shown unchanged, at a whole number of screen
// pixels per picture pixel (the whole part of dpi / 96, at least 1), centred in its place,
// never smoothed.
#include <chrono>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

class Win32Picture : public ImageControl, public PlacedControl {
public:
    explicit Win32Picture(HWND parent);

    TBitmap& Picture() override { return bitmap_; }
    void PictureChanged() override;
    std::chrono::steady_clock::time_point ShownAt() const override;

    void place(const RECT& at, int dpi, HFONT font) override;
    HWND focusWindow() const override { return nullptr; }
    std::vector<HWND> windows() const override { return {window_}; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    // Where the picture lies in the window.
    RECT pictureRect() const;

    HWND window_;
    TBitmap bitmap_;
    int factor_ = 1;
    bool paintPending_ = false;
    std::chrono::steady_clock::time_point changedAt_{}, paintedAt_{};
};
