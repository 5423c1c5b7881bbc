/*
 * Shows a fixed-size bitmap in a window of its own, centred and enlarged by a whole factor taken
 * from the dpi. The canvas draws into the bitmap through Picture and then calls PictureChanged,
 * which invalidates just the changed pixels, scaled to the screen. paint copies the bitmap out,
 * and paintPending_ records when the change actually reached the screen, for ShownAt.
 */
#include "win32/Win32Picture.h"

#include <algorithm>

namespace {

constexpr const wchar_t* ClassName = L"MullerLyerPicture";

} // namespace

Win32Picture::Win32Picture(HWND parent)
{
    registerWindowClass(ClassName);
    window_ = CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Picture::procedure));
}

void Win32Picture::PictureChanged()
{
    // takeChanged hands over the area drawn since its last call, in picture pixels, so with factor
    // 2 a left edge of 10 becomes 20 past the picture's left.
    const PixelArea area = bitmap_.takeChanged();
    changedAt_ = std::chrono::steady_clock::now();
    paintPending_ = true;
    const RECT picture = pictureRect();
    RECT changed{picture.left + area.left * factor_, picture.top + area.top * factor_,
                 picture.left + area.right * factor_, picture.top + area.bottom * factor_};
    InvalidateRect(window_, area.empty() ? &picture : &changed, FALSE);
}

std::chrono::steady_clock::time_point Win32Picture::ShownAt() const
{
    // While a change waits to be painted, the time of the change; after the paint, the time of
    // that paint.
    return paintPending_ ? changedAt_ : paintedAt_;
}

void Win32Picture::place(const RECT& at, int dpi, HFONT)
{
    // Whole steps only: 144 dpi gives 1, 192 dpi gives 2.
    factor_ = std::max(1, dpi / 96);
    MoveWindow(window_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    InvalidateRect(window_, nullptr, TRUE);
}

RECT Win32Picture::pictureRect() const
{
    RECT client;
    GetClientRect(window_, &client);
    const int width = TBitmap::Width * factor_;
    const int height = TBitmap::Height * factor_;
    // Centred in the client area: a 900-wide window around an 800-pixel picture leaves 50 on the
    // left; a narrower window gives a negative left.
    const int left = (client.right - width) / 2;
    const int top = (client.bottom - height) / 2;
    return {left, top, left + width, top + height};
}

void Win32Picture::paint()
{
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(window_, &paintStruct);
    const RECT picture = pictureRect();
    // Around the picture, the window's colour, when the place is larger than the picture.
    const HRGN around = CreateRectRgnIndirect(&paintStruct.rcPaint);
    const HRGN inside = CreateRectRgnIndirect(&picture);
    // Only the invalid part outside the picture is filled, so the picture's pixels are not painted
    // twice.
    CombineRgn(around, around, inside, RGN_DIFF);
    FillRgn(dc, around, GetSysColorBrush(COLOR_BTNFACE));
    DeleteObject(inside);
    DeleteObject(around);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = TBitmap::Width;
    info.bmiHeader.biHeight = -TBitmap::Height; // rows top-down, as the bitmap keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint8_t* pixels = bitmap_.bytes().data();
    if (factor_ == 1) {
        SetDIBitsToDevice(dc, picture.left, picture.top, TBitmap::Width, TBitmap::Height, 0, 0, 0, TBitmap::Height,
                          pixels, &info, DIB_RGB_COLORS);
    } else {
        // COLORONCOLOR drops or repeats pixels instead of blending them, so enlarged pixels stay
        // sharp.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top, 0, 0,
                      TBitmap::Width, TBitmap::Height, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(window_, &paintStruct);
    if (paintPending_) {
        paintPending_ = false;
        paintedAt_ = std::chrono::steady_clock::now();
    }
}

LRESULT CALLBACK Win32Picture::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* picture = reinterpret_cast<Win32Picture*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before the user data holds the object go to DefWindowProcW.
    if (picture != nullptr) {
        if (message == WM_PAINT) {
            picture->paint();
            return 0;
        }
        if (message == WM_ERASEBKGND)
            return 1; // the paint covers every pixel
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
