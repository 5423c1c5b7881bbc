#include "win32/WindowFonts.h"

#include <cwchar>

namespace {

int CALLBACK foundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const wchar_t* family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, foundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

WindowFonts::WindowFonts() : family_(installed(L"Yu Gothic UI") ? L"Yu Gothic UI" : L"MS UI Gothic")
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
