#pragma once
// GDI+ started for as long as this object lives: the program and the command hold one around
// everything that draws through GDI+ (GdiplusPainter, the PNG plot).
#include <cstdint>

class GdiplusSession {
public:
    // Throws Exception when GDI+ cannot be started.
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    std::uintptr_t token_ = 0;
};
