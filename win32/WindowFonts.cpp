/*
 * Caches fonts of one family, keyed by character height, for one dpi at a time. A different dpi
 * deletes every cached font before new ones are made.
 */
#include "win32/WindowFonts.h"

#include "plotwin/WindowsUiFont.h"

WindowFonts::WindowFonts() : family_(windowsUiFontFamily())
{
}

WindowFonts::~WindowFonts()
{
    clear();
}

HFONT WindowFonts::at(int height, int dpi)
{
    if (dpi != dpi_) {
        clear();
        dpi_ = dpi;
    }
    // operator[] inserts a null entry for a new height, which the next line fills.
    HFONT& font = fonts_[height];
    if (font == nullptr)
        font = CreateFontW(-MulDiv(height, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           family_);
    return font;
}

void WindowFonts::clear()
{
    for (auto& [height, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
}
