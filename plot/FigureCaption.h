#pragma once
// The figure kinds by the names the experiment window's selector gives them.
#include <cstdint>

#include <string>

// "内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型" for the kinds 0 to 3; any other
// kind (the window draws no figure for it) as "種類 <kind>".
std::string figureKindCaption(std::int32_t kind);
