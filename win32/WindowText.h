#pragma once
// A window's text in UTF-8, read and written through the …W calls.
#include <string>

#include <windows.h>

std::string windowText(HWND window);
void setWindowText(HWND window, const std::string& text);
