/*
 * Converts the box texts into drawing parameters. The order of the conversions decides which bad
 * box raises first. wrap32 and roundHalfEven supply the 32-bit wraparound and the half-even
 * rounding that the geometry relies on.
 */
#include "stimulus/Parameters.h"

#include <cmath>

#include "stimulus/SpinEditValue.h"
#include "stimulus/StrToInt.h"

TColor grayColor(GrayLevel level)
{
    // The level is copied into all three colour bytes: 128 gives 0x808080 and 255 gives 0xFFFFFF.
    // An unchecked 256 spills into a fourth byte.
    return wrap32(static_cast<std::int64_t>(level) * 65793);
}

std::int32_t wrap32(std::int64_t value)
{
    // Passing through the unsigned types keeps only the low 32 bits, so 2147483648 becomes
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::int64_t roundHalfEven(long double value)
{
    const long double below = std::floor(value);
    const long double fraction = value - below;
    // Rounding works from the floor, so negative halves round correctly too. For -2.5, below is -3
    // and fraction is 0.5. Since -3 % 2 is -1, which is odd, the result becomes -2.
    auto result = static_cast<std::int64_t>(below);
    if (fraction > 0.5L || (fraction == 0.5L && result % 2 != 0))
        ++result;
    return result;
}

TestFigureParameters readTestParameters(const StimulusBoxes& texts, std::int32_t kind)
{
    TestFigureParameters p;
    p.spanX = wrap32(std::int64_t{StrToInt(texts.lineLength)} + 1);
    p.spanY = wrap32(std::int64_t{StrToInt(texts.lineWidth)} + 1);
    p.frameColor = grayColor(StrToInt(texts.frameGray));
    p.fillColor = grayColor(StrToInt(texts.fillGray));
    p.finColor = grayColor(StrToInt(texts.finGray));
    p.frameWidth = StrToInt(texts.frameWidth);
    p.finWidth = StrToInt(texts.finWidth);
    p.finLength = StrToInt(texts.finLength);
    p.finAngle = StrToInt(texts.finAngle);
    // The gap is halved with half-even rounding: 150 gives 75, 151 gives 76 (75.5) and 149 gives
    // 74 (74.5).
    p.halfGap = wrap32(roundHalfEven(static_cast<long double>(StrToInt(texts.pairGap)) / 2));
    p.kind = kind;
    return p;
}

ComparisonParameters readComparisonParameters(const StimulusBoxes& texts)
{
    ComparisonParameters p;
    p.spanX = wrap32(std::int64_t{spinEditValue(texts.compLength)} + 1);
    p.spanY = wrap32(std::int64_t{spinEditValue(texts.compHeight)} + 1);
    p.frameColor = grayColor(StrToInt(texts.frameGray));
    p.fillColor = grayColor(StrToInt(texts.fillGray));
    StrToInt(texts.finGray);
    p.frameWidth = StrToInt(texts.frameWidth);
    StrToInt(texts.finWidth);
    StrToInt(texts.finLength);
    StrToInt(texts.finAngle);
    return p;
}
