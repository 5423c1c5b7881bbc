#include "form/KeyboardRules.h"

#include "runtime/VirtualKeys.h"

namespace {

bool isArrow(std::uint16_t key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

bool isLetter(std::uint16_t key)
{
    return key >= VK_A && key < VK_A + 26;
}

bool takesNoText(FocusedControl focused)
{
    return focused == FocusedControl::Window || focused == FocusedControl::ResponseButton ||
           focused == FocusedControl::Button || focused == FocusedControl::RadioGroup;
}

KeyDecision act(KeyAction action)
{
    return {action, 0};
}

// The response button's answer for a key, if it is one.
KeyAction answerOf(const KeyStroke& stroke, AnswerKeys keys)
{
    const int digit = keypadDigit(stroke);
    if (digit == 8)
        return KeyAction::AnswerLonger;
    if (digit == 2)
        return KeyAction::AnswerShorter;
    if (keys == AnswerKeys::KeypadAndTopRow && !stroke.keypad) {
        if (stroke.key == VK_0 + 8)
            return KeyAction::AnswerLonger;
        if (stroke.key == VK_0 + 2)
            return KeyAction::AnswerShorter;
    }
    return KeyAction::Nothing;
}

} // namespace

int keypadDigit(const KeyStroke& stroke)
{
    if (stroke.key >= VK_NUMPAD0 && stroke.key <= VK_NUMPAD0 + 9)
        return stroke.key - VK_NUMPAD0;
    if (!stroke.keypad)
        return -1;
    switch (stroke.key) {
    case VK_INSERT: return 0;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    default: return -1;
    }
}

KeyDecision decideKey(const KeyStroke& stroke, const KeyContext& context)
{
    const FocusedControl focused = context.focused;
    const bool plain = !stroke.control && !stroke.alt;

    // Alt alone and F10 would put the window into menu mode, where the next answer is lost;
    // the window has no menu bar to go to.
    if (stroke.key == VK_MENU || (stroke.key == VK_F10 && !stroke.shift && !stroke.control))
        return act(KeyAction::Nothing);
    if (stroke.alt && !stroke.control) {
        if (stroke.key == VK_F4)
            return act(KeyAction::Close);
        if (isLetter(stroke.key))
            return {KeyAction::Mnemonic, static_cast<char>('A' + (stroke.key - VK_A))};
        return act(KeyAction::Native);
    }
    if (stroke.key == VK_TAB && plain)
        return act(stroke.shift ? KeyAction::FocusPrevious : KeyAction::FocusNext);
    // A letter on a control that takes no typed characters presses the button it names.
    if (plain && takesNoText(focused) && isLetter(stroke.key))
        return {KeyAction::Mnemonic, static_cast<char>('A' + (stroke.key - VK_A))};

    if (focused == FocusedControl::ResponseButton && plain) {
        if (const KeyAction answer = answerOf(stroke, context.answerKeys); answer != KeyAction::Nothing)
            return act(answer);
        // Mid-series the arrows beside the keypad are taken for answers, never for a move
        // into a box whose next digits would change the stimulus.
        if (isArrow(stroke.key) && context.seriesUnderWay)
            return act(KeyAction::Nothing);
    }
    if (focused == FocusedControl::ResponseButton || focused == FocusedControl::Button) {
        if (stroke.key == VK_RETURN || (stroke.key == VK_SPACE && plain))
            return act(KeyAction::Press);
        // The keypad's other keys, also the digits with NumLock off, do nothing on a button.
        if (stroke.keypad || (stroke.key >= VK_NUMPAD0 && stroke.key <= VK_NUMPAD0 + 0x0F))
            return act(KeyAction::Nothing);
        if (isArrow(stroke.key))
            return act(stroke.key == VK_RIGHT || stroke.key == VK_DOWN ? KeyAction::FocusNext
                                                                       : KeyAction::FocusPrevious);
    }
    return act(KeyAction::Native);
}

std::array<const char*, 4> instructionLines(AnswerKeys keys)
{
    if (keys == AnswerKeys::KeypadAndTopRow)
        return {"テスト刺激が比較刺激より", "長いと判断したら8のキー", "を押し、短いと判断した", "ら2を押す。"};
    return {"テスト刺激が比較刺激より", "長いと判断したらテンキー", "の8を押し、短いと判断し", "たら2を押す。"};
}
