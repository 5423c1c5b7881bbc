// Writes plot/FontWidths.cpp: the advance widths of the SVG's font (IPAPGothic), measured once
// with Qt at 1000 px, so that the plain SVG painter measures text the same way on every system
// without a font at hand. Run again only where the font or the measured characters change:
//     cmake --build build --target make-font-widths
//     QT_QPA_PLATFORM=offscreen build/plotqt/make-font-widths > plot/FontWidths.cpp
#include <cstdio>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace {

// Besides printable ASCII, the signs the plot writes, and the kana and full-width signs,
// which are proportional in IPAPGothic (its kanji are all a whole em).
const char32_t extra[] = {U'°', U'·', U'…', U'−'}; // in order
const char32_t ranges[][2] = {{0x3000, 0x303F}, {0x3041, 0x30FF}, {0xFF01, 0xFF5E}};

// The IPA fonts have no bold face: the bold one is drawn thicker at the same advances, so one
// table serves both.
void table(const char* name, bool bold)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(1000);
    font.setBold(bold);
    const QFontMetricsF metrics(font);
    std::printf("const CharacterWidth %s[] = {\n", name);
    auto row = [&](char32_t c) {
        const QString text = QString::fromUcs4(&c, 1);
        std::printf("    {0x%04X, %d},\n", unsigned(c), int(std::lround(metrics.horizontalAdvance(text))));
    };
    for (char32_t c = 0x20; c < 0x7F; ++c)
        row(c);
    for (const char32_t c : extra)
        row(c);
    for (const auto& range : ranges)
        for (char32_t c = range[0]; c <= range[1]; ++c)
            row(c);
    std::printf("};\n\n");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    std::printf("// Made by plotqt/make_font_widths.cpp from %s: do not edit by hand.\n",
                qPrintable(QFontInfo(font).family()));
    std::printf("#include \"plot/FontWidths.h\"\n\nnamespace fontwidths {\n\n");
    std::printf("const int Ascent = %d;\nconst int Descent = %d;\n\n", int(std::lround(metrics.ascent())),
                int(std::lround(metrics.descent())));
    table("Regular", false);
    std::printf("const std::size_t RegularCount = sizeof Regular / sizeof Regular[0];\n\n} // namespace fontwidths\n");
    return 0;
}
