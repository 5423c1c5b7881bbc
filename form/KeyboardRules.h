#pragma once
// The window's keyboard rules, the same on every platform: what a key pressed on the focused
// control does. Each platform only maps its key events to a KeyStroke and carries out the
// action decided here.
#include <array>
#include <cstdint>

// Which keys answer on the response button: the numeric keypad's 8 and 2 only, or also the
// 8 and 2 of the main keyboard's top row (for keyboards without a keypad).
enum class AnswerKeys { Keypad, KeypadAndTopRow };

// The control that has the keyboard focus, as far as the rules tell controls apart.
enum class FocusedControl {
    Window, // none: the window itself (after the focused button was disabled)
    ResponseButton,
    Button,
    RadioGroup,
    SpinEdit,
    TextBox,
    Grid,
};

// A key pressed, as the platform reports it: our key code (VirtualKeys.h) as the keyboard
// sends it, and whether it is a key of the numeric keypad. With NumLock off the keypad's
// digit keys send the codes of the arrows, Home, Page Up and so on, marked as keypad keys.
struct KeyStroke {
    std::uint16_t key = 0;
    bool keypad = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class KeyAction {
    Native,        // the control's own handling: typing, editing, the grid's and boxes' keys
    Nothing,       // taken and dropped
    AnswerLonger,  // the response button's judgment "大"
    AnswerShorter, // the response button's judgment "小"
    FocusNext,     // the next stop of the tab order
    FocusPrevious,
    Press,         // a click of the focused button
    Mnemonic,      // a click of the enabled button whose mnemonic is `letter`
    Close,         // the window's closing (Alt+F4)
};

struct KeyDecision {
    KeyAction action = KeyAction::Native;
    char letter = 0; // the mnemonic, upper case, for KeyAction::Mnemonic
};

struct KeyContext {
    FocusedControl focused = FocusedControl::Window;
    bool seriesUnderWay = false; // judgments are being given: the arrows must not move the focus
    AnswerKeys answerKeys = AnswerKeys::Keypad;
};

// The digit a keypad key stands for, with NumLock on or off (Insert 0, End 1, Down 2 …),
// or -1 for any other key.
int keypadDigit(const KeyStroke& stroke);

KeyDecision decideKey(const KeyStroke& stroke, const KeyContext& context);

// The instruction shown in red beside the comparison picture, one line per label, naming the
// keys that answer.
std::array<const char*, 4> instructionLines(AnswerKeys keys);
