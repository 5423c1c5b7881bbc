#pragma once
// Key codes as the window hands them to key-down handlers (the Windows virtual-key codes).
#include <cstdint>

// <windows.h>, where it comes first, defines these as macros of the same values.
#ifndef VK_BACK
constexpr std::uint16_t VK_BACK = 0x08;
constexpr std::uint16_t VK_TAB = 0x09;
constexpr std::uint16_t VK_CLEAR = 0x0C;
constexpr std::uint16_t VK_RETURN = 0x0D;
constexpr std::uint16_t VK_MENU = 0x12; // Alt
constexpr std::uint16_t VK_ESCAPE = 0x1B;
constexpr std::uint16_t VK_SPACE = 0x20;
constexpr std::uint16_t VK_PRIOR = 0x21; // Page Up
constexpr std::uint16_t VK_NEXT = 0x22;  // Page Down
constexpr std::uint16_t VK_END = 0x23;
constexpr std::uint16_t VK_HOME = 0x24;
constexpr std::uint16_t VK_LEFT = 0x25;
constexpr std::uint16_t VK_UP = 0x26;
constexpr std::uint16_t VK_RIGHT = 0x27;
constexpr std::uint16_t VK_DOWN = 0x28;
constexpr std::uint16_t VK_INSERT = 0x2D;
constexpr std::uint16_t VK_DELETE = 0x2E;
constexpr std::uint16_t VK_NUMPAD0 = 0x60; // the numeric keypad's digits are VK_NUMPAD0 + digit
constexpr std::uint16_t VK_NUMPAD2 = 0x62;
constexpr std::uint16_t VK_NUMPAD8 = 0x68;
constexpr std::uint16_t VK_F1 = 0x70;
constexpr std::uint16_t VK_F4 = 0x73;
constexpr std::uint16_t VK_F10 = 0x79;
#endif
constexpr std::uint16_t VK_0 = 0x30; // the main keyboard's digits are VK_0 + digit
constexpr std::uint16_t VK_A = 0x41; // letters are VK_A + offset
