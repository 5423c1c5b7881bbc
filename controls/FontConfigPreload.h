#pragma once
// Reads the system's font configuration on a second thread while the application starts
// and connects to the display. The window's first font would otherwise wait for it, which
// is the largest single part of start-up. Start it before the application, wait for it
// after; reading the configuration twice at once is safe, only slower.
#include <thread>

class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    void wait();

private:
    std::thread thread_;
};
