/*
 * Starts GDI+ in the constructor, throwing Exception when that fails, and shuts it down with the
 * saved token in the destructor.
 */
#include "plotwin/GdiplusSession.h"

#include <windows.h>

#include <gdiplus.h>

#include "runtime/Exceptions.h"

GdiplusSession::GdiplusSession()
{
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        throw Exception("GDI+ を開始できません");
    token_ = token;
}

GdiplusSession::~GdiplusSession()
{
    Gdiplus::GdiplusShutdown(token_);
}
