#pragma once
// The experiment window's layout: the window and every control at its place, with its text,
// font and first state, in creation order (a later control lies above an earlier one; the
// labels are painted on the window itself, under every other control). Pixels at 96 dpi.
// Both platforms build their window from this one table.
#include <span>
#include <string_view>

struct WindowLayout {
    const char* caption;
    int left, top;                  // on the screen, not centred
    int clientWidth, clientHeight;
    int fontHeight;                 // the character height of the window's font, in pixels
};

enum class ControlKind { Label, Picture, CloseButton, Button, Edit, RadioGroup, SpinEdit, Grid };

// The colours of the captions and texts that differ from the window's.
enum class TextColour { Window, Red, Blue, Teal, Black };

struct ControlLayout {
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    const char* text;        // caption, or the text (value) at start-up
    TextColour colour;
    int fontHeight;          // 0: the window's
    int tab;                 // place in the tab order, -1 for none
    bool enabled;
};

// The two arrangements of the window. Compact is for a screen too low for the standard one
// (1366 × 768 under a task bar): the window wider and lower, with the result grid moved up
// under the series buttons (the two boxes it covers with it), and the figure kinds, the
// picture's saving, 閉じる and the recording line in a column right of the pictures. Every
// control keeps its size, text, font and place in the tab order.
enum class Arrangement { Standard, Compact };

const WindowLayout& form1Window(Arrangement arrangement = Arrangement::Standard);
// Every control, in creation order; the same order and names in both arrangements.
std::span<const ControlLayout> form1Controls(Arrangement arrangement = Arrangement::Standard);
// The control of that name; throws std::out_of_range for an unknown name.
const ControlLayout& form1Control(std::string_view name, Arrangement arrangement = Arrangement::Standard);
// The controls that take the focus, in tab order.
std::span<const char* const> form1TabOrder();

// The figure kinds of RadioGroup1, in one column; item 0 is selected at start-up.
std::span<const char* const> figureKindItems();

// The result grid: 12 columns of 40 pixels, 2 rows, column 0 fixed.
struct GridLayout {
    int columns, rows, fixedColumns, columnWidth, rowHeight;
};
constexpr GridLayout ResultGrid{12, 2, 1, 40, 24};

// The colour of a caption as red, green, blue.
struct Rgb {
    unsigned char r, g, b;
};
constexpr Rgb rgbOf(TextColour colour, Rgb windowText)
{
    switch (colour) {
    case TextColour::Red: return {0xFF, 0x00, 0x00};
    case TextColour::Blue: return {0x00, 0x00, 0xFF};
    case TextColour::Teal: return {0x00, 0x80, 0x80};
    case TextColour::Black: return {0x00, 0x00, 0x00};
    case TextColour::Window: break;
    }
    return windowText;
}
