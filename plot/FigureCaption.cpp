#include "plot/FigureCaption.h"

#include <array>

QString figureKindCaption(std::int32_t kind)
{
    static const std::array<const char*, 4> captions = {"内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"};
    if (kind >= 0 && kind < std::int32_t(captions.size()))
        return QString::fromUtf8(captions[std::size_t(kind)]);
    return QStringLiteral("種類 %1").arg(kind);
}
