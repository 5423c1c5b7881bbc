/*
 * Names a figure kind by its index into four captions, and any kind outside 0 to 3 by its number.
 */
#include "plot/FigureCaption.h"

#include <array>

std::string figureKindCaption(std::int32_t kind)
{
    static const std::array<const char*, 4> captions = {"内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"};
    if (kind >= 0 && kind < std::int32_t(captions.size()))
        return captions[std::size_t(kind)];
    return "種類 " + std::to_string(kind);
}
