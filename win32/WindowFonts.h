#pragma once
// The window's Japanese font (the one the plot writes in too, plotwin/WindowsUiFont.h) at the
// character heights the layout gives, scaled to the window's dpi.
#include <map>

#include <windows.h>

class WindowFonts {
public:
    WindowFonts();
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // The font of that character height at 96 dpi, for the given dpi; kept until the dpi
    // changes.
    HFONT at(int height, int dpi);

private:
    void clear();

    const wchar_t* family_;
    int dpi_ = 0;
    std::map<int, HFONT> fonts_;
};
