/*
 * Holds the window's layout as constant tables. The standard arrangement is written out row by
 * row, and the compact one is derived from it at compile time by moving the listed controls. The
 * lookup functions hand these tables out as spans or references to static data, so callers may
 * keep them for the program's life. The tab order is built from the controls' tab fields, and the
 * figure kinds are a separate list for RadioGroup1.
 */
#include "form/Form1Layout.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int Large = 27; // the character height of the series buttons and the comparison length

using K = ControlKind;
using C = TextColour;

// Caption, screen position 4, 13, client area 1008 × 698, font height 19.
constexpr WindowLayout Window{"基礎実験・ミュラー・リヤー錯視の測定（恒常法）", 4, 13, 1008, 698, 19};

// Each row is name, kind, left, top, width, height, text, colour, font height (0: the window's),
// tab place (-1: none) and enabled; only Button5 starts disabled. The labels and the two pictures
// have tab -1, and the other 21 controls take the places 0 to 20 once each.
constexpr ControlLayout Controls[] = {
    {"Image1", K::Picture, 88, 8, 400, 400, "", C::Window, 0, -1, true},
    {"Label1", K::Label, 12, 576, 245, 19, "被誘導領域（主線）の長さ（横）", C::Window, 0, -1, true},
    {"Label2", K::Label, 344, 548, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label4", K::Label, 344, 576, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label10", K::Label, 344, 640, 117, 19, "（0黒～255白）", C::Window, 0, -1, true},
    {"Label11", K::Label, 344, 668, 117, 19, "（0黒～255白）", C::Window, 0, -1, true},
    {"Label3", K::Label, 12, 548, 230, 19, "被誘導領域（主線）の幅（縦）", C::Window, 0, -1, true},
    {"Label8", K::Label, 12, 640, 260, 19, "被誘導領域（主線）の枠の明るさ", C::Window, 0, -1, true},
    {"Label9", K::Label, 12, 668, 260, 19, "被誘導領域（主線）の中の明るさ", C::Window, 0, -1, true},
    {"Label12", K::Label, 12, 608, 244, 19, "被誘導領域（主線）の枠の太さ", C::Window, 0, -1, true},
    {"Label13", K::Label, 344, 608, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label14", K::Label, 180, 456, 91, 19, "矢羽の太さ", C::Window, 0, -1, true},
    {"Label15", K::Label, 344, 456, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label16", K::Label, 168, 424, 107, 19, "矢羽の明るさ", C::Window, 0, -1, true},
    {"Label17", K::Label, 344, 424, 117, 19, "（0黒～255白）", C::Window, 0, -1, true},
    {"Label18", K::Label, 180, 484, 91, 19, "矢羽の長さ", C::Window, 0, -1, true},
    {"Label19", K::Label, 344, 484, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label20", K::Label, 180, 516, 95, 19, "矢羽の角度", C::Window, 0, -1, true},
    {"Label21", K::Label, 344, 516, 19, 19, "度", C::Window, 0, -1, true},
    {"Label22", K::Label, 0, 444, 169, 19, "2つ上下の場合のgap", C::Window, 0, -1, true},
    {"Image2", K::Picture, 512, 8, 400, 400, "", C::Window, 0, -1, true},
    {"Label5", K::Label, 476, 464, 167, 19, "比較刺激の横の長さ", C::Window, 0, -1, true},
    {"Label6", K::Label, 476, 428, 167, 19, "比較刺激の縦の長さ", C::Window, 0, -1, true},
    {"Label23", K::Label, 64, 472, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label24", K::Label, 728, 428, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label25", K::Label, 728, 464, 45, 19, "pixels", C::Window, 0, -1, true},
    {"Label26", K::Label, 0, 20, 84, 19, "テスト刺激", C::Window, 0, -1, true},
    {"Label27", K::Label, 916, 20, 76, 19, "比較刺激", C::Window, 0, -1, true},
    {"Label28", K::Label, 680, 624, 154, 19, "保存先とファイル名", C::Window, 0, -1, true},
    {"Label32", K::Label, 680, 676, 251, 19, "データの保存機能はありません", C::Teal, 19, -1, true},
    {"Label7", K::Label, 780, 452, 209, 19, "テスト刺激が比較刺激より", C::Red, 19, -1, true},
    {"Label29", K::Label, 780, 476, 207, 19, "長いと判断したらテンキー", C::Red, 19, -1, true},
    {"Label36", K::Label, 777, 500, 196, 19, "の8を押し、短いと判断し", C::Red, 19, -1, true},
    {"Label31", K::Label, 777, 524, 108, 19, "たら2を押す。", C::Red, 19, -1, true},
    {"BitBtn1", K::CloseButton, 896, 620, 109, 53, "閉じる(&C)", C::Window, 0, 0, true},
    {"Button1", K::Button, 572, 500, 117, 61, "次の試行", C::Black, Large, 1, true},
    {"Edit1", K::Edit, 280, 572, 57, 27, "150", C::Blue, 19, 2, true},
    {"Edit2", K::Edit, 280, 544, 57, 27, "1", C::Black, 19, 3, true},
    {"Edit5", K::Edit, 280, 636, 57, 27, "0", C::Window, 0, 4, true},
    {"Edit6", K::Edit, 280, 664, 57, 27, "255", C::Window, 0, 5, true},
    {"Edit7", K::Edit, 280, 604, 57, 27, "1", C::Window, 0, 6, true},
    {"Edit8", K::Edit, 280, 452, 57, 27, "1", C::Window, 0, 7, true},
    {"Edit9", K::Edit, 280, 420, 57, 27, "0", C::Window, 0, 8, true},
    {"Edit10", K::Edit, 280, 480, 57, 27, "50", C::Window, 0, 9, true},
    {"Edit11", K::Edit, 280, 512, 57, 27, "30", C::Window, 0, 10, true},
    {"RadioGroup1", K::RadioGroup, 512, 572, 161, 125, "テスト図形の種類", C::Window, 0, 11, true},
    {"Edit12", K::Edit, 4, 468, 57, 27, "150", C::Window, 0, 12, true},
    {"Button2", K::Button, 992, 56, 9, 41, "", C::Window, 0, 13, true},
    {"SpinEdit1", K::SpinEdit, 648, 456, 73, 37, "150", C::Red, Large, 14, true},
    {"SpinEdit2", K::SpinEdit, 648, 420, 73, 29, "1", C::Black, 19, 15, true},
    {"Button3", K::Button, 680, 584, 157, 37, "テスト刺激を保存", C::Window, 0, 16, true},
    {"Edit3", K::Edit, 680, 644, 193, 27, R"(c:\stimulus.bmp)", C::Window, 0, 17, true},
    {"Button4", K::Button, 412, 500, 75, 61, "開始", C::Window, Large, 18, true},
    {"Button5", K::Button, 492, 500, 75, 61, "停止", C::Window, Large, 19, false},
    {"StringGrid1", K::Grid, 0, 632, 501, 61, "", C::Window, 0, 20, true},
};

// The compact arrangement: the standard one with these controls moved (left, top).
struct Move {
    // Must equal a name in Controls character for character; a name that matches none moves
    // nothing.
    const char* name;
    int left, top;
};
// Same caption, screen position and font as the standard window; only the client area changes, to
// 1268 × 640.
constexpr WindowLayout CompactWindow{Window.caption, Window.left, Window.top, 1268, 640, Window.fontHeight};
constexpr Move CompactMoves[] = {
    // The grid under the series buttons, with the two rows it covers.
    {"StringGrid1", 504, 572},
    {"Label8", 516, 580},
    {"Edit5", 784, 576},
    {"Label10", 848, 580},
    {"Label9", 516, 608},
    {"Edit6", 784, 604},
    {"Label11", 848, 608},
    // Right of the comparison picture.
    {"RadioGroup1", 1012, 100},
    {"Button3", 1012, 244},
    {"Label28", 1012, 288},
    {"Edit3", 1012, 308},
    {"BitBtn1", 1012, 500},
    // The recording line right of the grid.
    {"Label32", 1012, 576},
};

// Copies every row in its order and overwrites only left and top where a move names it, so sizes,
// texts and tab places stay; StringGrid1, for one, goes from (0, 632) to (504, 572).
constexpr auto compactControls()
{
    std::array<ControlLayout, std::size(Controls)> moved{};
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        moved[i] = Controls[i];
        for (const Move& move : CompactMoves)
            if (std::string_view(move.name) == Controls[i].name) {
                moved[i].left = move.left;
                moved[i].top = move.top;
            }
    }
    return moved;
}
// Built during compilation, so nothing is computed at start-up.
constexpr auto CompactControls = compactControls();

constexpr const char* FigureKinds[] = {"内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"};

constexpr auto tabOrder()
{
    // Slot control.tab gets the control's name, so the tab places 0 to 20 fill all 21 slots:
    // order[0] is BitBtn1 and order[20] is StringGrid1.
    std::array<const char*, 21> order{};
    for (const ControlLayout& control : Controls)
        if (control.tab >= 0)
            order[static_cast<std::size_t>(control.tab)] = control.name;
    return order;
}
constexpr auto TabOrder = tabOrder();

} // namespace

// Both layouts are static, so the reference stays valid after the call.
const WindowLayout& form1Window(Arrangement arrangement)
{
    return arrangement == Arrangement::Compact ? CompactWindow : Window;
}

// The compact table is a std::array and the standard one a plain array; both convert to a span
// over static storage.
std::span<const ControlLayout> form1Controls(Arrangement arrangement)
{
    if (arrangement == Arrangement::Compact)
        return CompactControls;
    return Controls;
}

// A linear search that compares by content, so any string view with the same characters finds the
// control.
const ControlLayout& form1Control(std::string_view name, Arrangement arrangement)
{
    for (const ControlLayout& control : form1Controls(arrangement))
        if (name == control.name)
            return control;
    // The message names the unknown control, for example "no control named Edit4", since Edit4 is
    // not in the table.
    throw std::out_of_range("no control named " + std::string(name));
}

// Always the 21 names in tab order, the same for both arrangements, because the moves keep each
// control's tab place.
std::span<const char* const> form1TabOrder()
{
    return TabOrder;
}

std::span<const char* const> figureKindItems()
{
    return FigureKinds;
}
