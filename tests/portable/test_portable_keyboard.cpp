// The window's keyboard rules on every system: what each key does on each kind of control,
// mid-series and not, with the keypad only or the top row's 8 and 2 as well; and the window's
// series state that the rules are given.
#include <string>

#include "form/Form1Layout.h"
#include "form/KeyboardRules.h"
#include "runtime/VirtualKeys.h"
#include "tests/portable/PortableTest.h"

namespace {

using A = KeyAction;
using F = FocusedControl;

// The top row's digit codes run in order from VK_0, so these are the 8 and 2 above the letters,
// which are different codes from VK_NUMPAD8 and VK_NUMPAD2.
constexpr std::uint16_t TopRow8 = VK_0 + 8;
constexpr std::uint16_t TopRow2 = VK_0 + 2;

// The four flags after the code are, in the order the helpers below set them, the keypad flag,
// Shift, Ctrl and Alt; key() sets none of them, so a plain arrow here is the arrow block, not the
// keypad.
KeyStroke key(std::uint16_t code)
{
    return {code, false, false, false, false};
}
// With NumLock off the keypad sends the arrow and paging codes, and only this flag tells keypad 8
// (VK_UP, flagged) apart from the Up arrow (VK_UP, not flagged): the first answers longer, the
// second does nothing mid-series.
KeyStroke keypad(std::uint16_t code)
{
    return {code, true, false, false, false};
}
KeyStroke alt(std::uint16_t code)
{
    return {code, false, false, false, true};
}
KeyStroke shift(std::uint16_t code)
{
    return {code, false, true, false, false};
}
KeyStroke control(std::uint16_t code)
{
    return {code, false, false, true, false};
}

// One expected decision: the control with focus, whether a series is under way, which keys answer,
// the stroke, and the action decideKey must return for them.
struct Row {
    const char* name;
    F focused;
    bool underWay;
    AnswerKeys keys;
    KeyStroke stroke;
    A action;
    // Checked only on Mnemonic rows; the others leave it 0 and their decision's letter is not
    // looked at.
    char letter = 0;
};

// Pad answers with the keypad's 8 and 2 alone; Both adds the top row's 8 and 2, and only on the
// response button, as the rows with Start and a text box show.
constexpr AnswerKeys Pad = AnswerKeys::Keypad;
constexpr AnswerKeys Both = AnswerKeys::KeypadAndTopRow;

} // namespace

TEST_CASE("keyboard rules: each key on each control, mid-series and not")
{
    // Rows that differ in one input show which input decides: "top row 8, keypad only" and "top
    // row 8, both" differ only in the answer keys, and give Native against AnswerLonger.
    const Row rows[] = {
        // Answers on the response button: the keypad's 8 and 2 with NumLock on and off.
        {"keypad 8", F::ResponseButton, true, Pad, key(VK_NUMPAD8), A::AnswerLonger},
        {"keypad 2", F::ResponseButton, true, Pad, key(VK_NUMPAD2), A::AnswerShorter},
        {"keypad 8, NumLock off", F::ResponseButton, true, Pad, keypad(VK_UP), A::AnswerLonger},
        {"keypad 2, NumLock off", F::ResponseButton, true, Pad, keypad(VK_DOWN), A::AnswerShorter},
        {"keypad 8 before Start", F::ResponseButton, false, Pad, keypad(VK_UP), A::AnswerLonger},
        {"keypad 5", F::ResponseButton, true, Pad, key(VK_NUMPAD0 + 5), A::Nothing},
        {"keypad 4, NumLock off", F::ResponseButton, true, Pad, keypad(VK_LEFT), A::Nothing},
        {"keypad 5, NumLock off", F::ResponseButton, true, Pad, keypad(VK_CLEAR), A::Nothing},
        {"keypad 0, NumLock off", F::ResponseButton, false, Pad, keypad(VK_INSERT), A::Nothing},
        // The top row's 8 and 2 answer only when asked for.
        {"top row 8, keypad only", F::ResponseButton, true, Pad, key(TopRow8), A::Native},
        {"top row 2, keypad only", F::ResponseButton, true, Pad, key(TopRow2), A::Native},
        {"top row 8, both", F::ResponseButton, true, Both, key(TopRow8), A::AnswerLonger},
        {"top row 2, both", F::ResponseButton, true, Both, key(TopRow2), A::AnswerShorter},
        {"keypad 8, both", F::ResponseButton, true, Both, key(VK_NUMPAD8), A::AnswerLonger},
        {"top row 5, both", F::ResponseButton, true, Both, key(VK_0 + 5), A::Native},
        {"Ctrl+8, both", F::ResponseButton, true, Both, control(TopRow8), A::Native},
        {"top row 8 on Start, both", F::Button, false, Both, key(TopRow8), A::Native},
        {"top row 8 in a text box, both", F::TextBox, true, Both, key(TopRow8), A::Native},
        // The arrows on the response button: nothing mid-series, a move otherwise.
        {"up mid-series", F::ResponseButton, true, Pad, key(VK_UP), A::Nothing},
        {"down mid-series", F::ResponseButton, true, Pad, key(VK_DOWN), A::Nothing},
        {"left mid-series", F::ResponseButton, true, Both, key(VK_LEFT), A::Nothing},
        {"right mid-series", F::ResponseButton, true, Pad, key(VK_RIGHT), A::Nothing},
        {"down, no series", F::ResponseButton, false, Pad, key(VK_DOWN), A::FocusNext},
        {"up, no series", F::ResponseButton, false, Pad, key(VK_UP), A::FocusPrevious},
        {"Tab mid-series", F::ResponseButton, true, Pad, key(VK_TAB), A::FocusNext},
        {"Enter mid-series", F::ResponseButton, true, Pad, key(VK_RETURN), A::Press},
        {"keypad Enter mid-series", F::ResponseButton, true, Pad, keypad(VK_RETURN), A::Press},
        {"Space mid-series", F::ResponseButton, true, Pad, key(VK_SPACE), A::Press},
        // The other buttons: the arrows move, the keypad does nothing, Enter and Space press.
        {"down on Stop mid-series", F::Button, true, Pad, key(VK_DOWN), A::FocusNext},
        {"left on Start", F::Button, false, Pad, key(VK_LEFT), A::FocusPrevious},
        {"keypad 8 on Stop", F::Button, true, Pad, key(VK_NUMPAD8), A::Nothing},
        {"keypad 2 on Next trial, NumLock off", F::Button, false, Pad, keypad(VK_DOWN), A::Nothing},
        {"keypad 9 on Close, NumLock off", F::Button, false, Pad, keypad(VK_PRIOR), A::Nothing},
        {"keypad plus on Start", F::Button, false, Pad, key(VK_NUMPAD0 + 0x0B), A::Nothing},
        {"Enter on Start", F::Button, false, Pad, key(VK_RETURN), A::Press},
        {"Space on Next trial", F::Button, false, Pad, key(VK_SPACE), A::Press},
        // Letters: a mnemonic where no text is typed, typing elsewhere; Alt+letter everywhere.
        {"C on Start", F::Button, false, Pad, key(VK_A + 2), A::Mnemonic, 'C'},
        {"C on the response button", F::ResponseButton, true, Pad, key(VK_A + 2), A::Mnemonic, 'C'},
        {"C in the figure kinds", F::RadioGroup, false, Pad, key(VK_A + 2), A::Mnemonic, 'C'},
        {"C on the window itself", F::Window, false, Pad, key(VK_A + 2), A::Mnemonic, 'C'},
        {"C in a text box", F::TextBox, false, Pad, key(VK_A + 2), A::Native},
        {"C in the grid", F::Grid, false, Pad, key(VK_A + 2), A::Native},
        {"Ctrl+C in the grid", F::Grid, false, Pad, control(VK_A + 2), A::Native},
        {"Alt+C in a text box", F::TextBox, true, Pad, alt(VK_A + 2), A::Mnemonic, 'C'},
        {"Alt+C on the response button", F::ResponseButton, true, Pad, alt(VK_A + 2), A::Mnemonic, 'C'},
        {"Alt+F4 in the spin box", F::SpinEdit, false, Pad, alt(VK_F4), A::Close},
        // No menu mode: Alt alone and F10 do nothing, Shift+F10 stays the grid's menu.
        {"Alt alone mid-series", F::ResponseButton, true, Pad, alt(VK_MENU), A::Nothing},
        {"Alt alone in a text box", F::TextBox, false, Pad, key(VK_MENU), A::Nothing},
        {"F10 mid-series", F::ResponseButton, true, Pad, key(VK_F10), A::Nothing},
        {"F10 in the grid", F::Grid, false, Pad, key(VK_F10), A::Nothing},
        {"Shift+F10 in the grid", F::Grid, false, Pad, shift(VK_F10), A::Native},
        // The boxes, the figure kinds and the grid keep their own keys.
        {"up in the spin box", F::SpinEdit, true, Pad, key(VK_UP), A::Native},
        {"down in the figure kinds", F::RadioGroup, false, Pad, key(VK_DOWN), A::Native},
        {"keypad 2 in a text box", F::TextBox, true, Pad, key(VK_NUMPAD2), A::Native},
        {"left in a text box", F::TextBox, true, Pad, key(VK_LEFT), A::Native},
        {"Tab in the grid", F::Grid, false, Pad, key(VK_TAB), A::FocusNext},
        {"Shift+Tab in a text box", F::TextBox, false, Pad, shift(VK_TAB), A::FocusPrevious},
    };
    for (const Row& row : rows) {
        // The braced context lists the focused control, the series flag and the answer keys in
        // that order, so it has to follow the order in which its type takes them.
        const KeyDecision decision = decideKey(row.stroke, {row.focused, row.underWay, row.keys});
        // The actions are compared as ints so the check works on plain numbers; a failure carries
        // the row's name.
        CHECK_EQ_ROW(row.name, static_cast<int>(decision.action), static_cast<int>(row.action));
        if (row.action == A::Mnemonic)
            CHECK_EQ_ROW(row.name, decision.letter, row.letter);
    }
}

TEST_CASE("keypad digits: the NumLock-off keys are the keypad's digits, the same keys elsewhere are not")
{
    // Indexed by digit: the code each keypad key sends with NumLock off, in the keypad's order, so
    // numLockOff[3] is VK_NEXT (keypad 3) and numLockOff[8] is VK_UP (keypad 8).
    const std::uint16_t numLockOff[] = {VK_INSERT, VK_END, VK_DOWN, VK_NEXT, VK_LEFT,
                                        VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,  VK_PRIOR};
    // Each digit is tried four ways: the flagged NumLock-off code and VK_NUMPAD0 + digit both give
    // the digit; the same navigation code unflagged and the top row's digit give -1, meaning no
    // keypad digit.
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string name = "digit " + std::to_string(digit);
        CHECK_EQ_ROW(name.c_str(), keypadDigit(keypad(numLockOff[digit])), digit);
        // VK_NUMPAD0 + digit is an int, so it is narrowed back to the stroke's code type.
        CHECK_EQ_ROW(name.c_str(), keypadDigit(key(static_cast<std::uint16_t>(VK_NUMPAD0 + digit))), digit);
        CHECK_EQ_ROW(name.c_str(), keypadDigit(key(numLockOff[digit])), -1);
        CHECK_EQ_ROW(name.c_str(), keypadDigit(key(static_cast<std::uint16_t>(VK_0 + digit))), -1);
    }
}

TEST_CASE("the red instruction names the keys that answer, in the labels of the layout")
{
    // With the keypad only, the first four instruction lines must match, in order, the texts the
    // layout gives these four labels, so instructionLines must return at least four lines.
    const auto keypadOnly = instructionLines(AnswerKeys::Keypad);
    const char* const labels[] = {"Label7", "Label29", "Label36", "Label31"};
    for (std::size_t i = 0; i < 4; ++i)
        CHECK_EQ_ROW(labels[i], std::string(keypadOnly[i]), std::string(form1Control(labels[i]).text));
    // With both key sets the lines are joined with nothing between them, so only the whole
    // sentence naming the 8 and 2 keys is checked, not where it breaks.
    std::string both;
    for (const char* line : instructionLines(AnswerKeys::KeypadAndTopRow))
        both += line;
    CHECK_EQ(both, std::string("テスト刺激が比較刺激より長いと判断したら8のキーを押し、短いと判断したら2を押す。"));
}
