// The plot's GDI+ painter and its PNG file, run under wine: what the drawing relies on of any
// painter (clipping, text placed in its rectangle, upwards and cut at its edges, the measure
// of Japanese text) and the PNG file written whole at the plot's size. How close the picture
// comes to the Linux one is compare-plot-png.sh's question.
#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include <gdiplus.h>

#include "analysis/Analysis.h"
#include "analyze/SampleResults.h"
#include "plot/PlotFiles.h"
#include "plotwin/GdiplusPainter.h"
#include "plotwin/GdiplusSession.h"
#include "plotwin/PlotPngWindows.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"
#include "tests/portable/PortableTest.h"

namespace {

const GdiplusSession session;

const PlotColour white{255, 255, 255};
const PlotColour red{200, 0, 0};
const PlotColour blue{0, 0, 200};

// A white picture to paint on, and where its ink lies.
class Picture {
public:
    Picture(int width, int height) : bitmap_(width, height, PixelFormat32bppRGB), graphics_(&bitmap_)
    {
        GdiplusPainter(graphics_).fillRect({0, 0, double(width), double(height)}, white);
    }
    Gdiplus::Graphics& graphics() { return graphics_; }
    PlotColour at(int x, int y)
    {
        Gdiplus::Color c;
        bitmap_.GetPixel(x, y, &c);
        return {c.GetR(), c.GetG(), c.GetB()};
    }
    // The smallest rectangle holding every pixel darker than light grey: left, top, right,
    // bottom (inclusive); left > right when there is none.
    std::vector<int> ink()
    {
        std::vector<int> box{int(bitmap_.GetWidth()), int(bitmap_.GetHeight()), -1, -1};
        for (int y = 0; y < int(bitmap_.GetHeight()); ++y)
            for (int x = 0; x < int(bitmap_.GetWidth()); ++x)
                if (const PlotColour c = at(x, y); c.r + c.g + c.b < 3 * 200) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }

private:
    Gdiplus::Bitmap bitmap_;
    Gdiplus::Graphics graphics_;
};

std::string shown(PlotColour c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

PlotFont font(int pixelSize, bool bold = false)
{
    return {{}, pixelSize, bold};
}

bool within(double a, double b, double tolerance)
{
    return a >= b - tolerance && a <= b + tolerance;
}

} // namespace

TEST_CASE("drawing stays inside the clip until noClip")
{
    Picture picture(100, 60);
    {
        GdiplusPainter painter(picture.graphics());
        painter.clipTo({20, 10, 30, 20});
        painter.fillRect({0, 0, 100, 60}, red);
        painter.noClip();
        painter.fillRect({70, 40, 10, 10}, blue);
    }
    const struct {
        int x, y;
        PlotColour colour;
    } rows[] = {
        {20, 10, red}, {49, 29, red}, {35, 20, red},       // the clip's corners and inside
        {19, 15, white}, {50, 15, white}, {35, 9, white},  // just outside it
        {35, 30, white}, {5, 5, white}, {90, 50, white},
        {70, 40, blue}, {79, 49, blue}, {80, 49, white},   // after noClip
    };
    for (const auto& row : rows)
        CHECK_EQ_ROW(std::to_string(row.x) + "," + std::to_string(row.y), shown(picture.at(row.x, row.y)),
                     shown(row.colour));
}

TEST_CASE("text lies in its rectangle as the alignment says, centred up and down")
{
    const PlotRect rect{10, 10, 180, 40};
    const struct {
        const char* name;
        TextAlign align;
    } rows[] = {{"left", TextAlign::Left}, {"centre", TextAlign::Centre}, {"right", TextAlign::Right}};
    for (const auto& row : rows) {
        Picture picture(200, 60);
        double width = 0;
        {
            GdiplusPainter painter(picture.graphics());
            width = painter.measure("HHHH", font(16)).width;
            painter.drawText(rect, row.align, "HHHH", font(16), {0, 0, 0});
        }
        const std::vector<int> ink = picture.ink();
        CHECK_EQ_ROW(row.name, ink[0] <= ink[2], true);
        // The letters' ink, a little inside their advance.
        const double left = row.align == TextAlign::Left ? rect.x
                            : row.align == TextAlign::Right ? rect.x + rect.w - width
                                                            : rect.x + (rect.w - width) / 2;
        CHECK_EQ_ROW(row.name, within(ink[0], left, 3), true);
        CHECK_EQ_ROW(row.name, within(ink[2] + 1, left + width, 3), true);
        // Capitals sit above the middle of the font's height; their ink stays in the rectangle.
        CHECK_EQ_ROW(row.name, ink[1] > rect.y && ink[3] < rect.y + rect.h, true);
        CHECK_EQ_ROW(row.name, within((ink[1] + ink[3]) / 2.0, rect.y + rect.h / 2, 5), true);
    }
}

TEST_CASE("a text longer than its rectangle is cut at its edge")
{
    Picture picture(200, 40);
    {
        GdiplusPainter painter(picture.graphics());
        painter.drawText({10, 5, 40, 30}, TextAlign::Left, "HHHHHHHHHHHH", font(16), {0, 0, 0});
    }
    const std::vector<int> ink = picture.ink();
    CHECK(ink[0] >= 10 && ink[0] < 15);
    CHECK(ink[2] < 50);
    CHECK(ink[2] > 40);
}

TEST_CASE("upwards text reads from the bottom up, centred on its point")
{
    Picture picture(100, 240);
    Picture start(100, 240);
    {
        GdiplusPainter painter(picture.graphics());
        painter.drawTextUpwards({50, 120}, "HHHHHHHH", font(16), {0, 0, 0});
        // Its first letter, with spaces after it taking the rest of the room.
        GdiplusPainter(start.graphics()).drawTextUpwards({50, 120}, "H       ", font(16), {0, 0, 0});
    }
    const std::vector<int> ink = picture.ink();
    CHECK(ink[3] - ink[1] > 4 * (ink[2] - ink[0]));
    CHECK(within((ink[1] + ink[3]) / 2.0, 120, 4));
    CHECK(within((ink[0] + ink[2]) / 2.0, 50, 5));
    // The first letter lies below the centre: the text begins at the bottom.
    const std::vector<int> first = start.ink();
    CHECK(first[0] <= first[2] && first[1] > 120);
}

TEST_CASE("text is measured in the Japanese UI font, from UTF-8")
{
    Picture picture(10, 10);
    GdiplusPainter painter(picture.graphics());
    CHECK_EQ(painter.measure("", font(16)).width, 0.0);
    const TextMetrics one = painter.measure("大", font(20));
    const TextMetrics four = painter.measure("大大大大", font(20));
    // A kanji is a full em wide; its three UTF-8 bytes are one character.
    CHECK(within(one.width, 20, 2));
    CHECK(within(four.width, 4 * one.width, 1));
    CHECK(one.ascent > 10 && one.descent > 0 && one.ascent + one.descent < 40);
    CHECK(painter.measure("Hx", font(20, true)).width >= painter.measure("Hx", font(20)).width);
    CHECK(painter.measure("H H ", font(20)).width > painter.measure("H H", font(20)).width);
}

TEST_CASE("the PNG file: the plot's size, written whole, errors as for any picture")
{
    AnalysisOptions options;
    options.bootstrapSamples = 0;
    const AnalysisResult result = analyse(readResults(sampleResultsText(), "sample"), options);
    const PlotSize size = plotImageSize(int(result.conditions.size()));
    const std::vector<std::uint8_t> png = encodePlotPng(result);
    CHECK(png.size() > 1000);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    CHECK_EQ(std::string(png.begin(), png.begin() + 8), signature);
    const auto be32 = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
               std::uint32_t(png[at + 3]);
    };
    CHECK_EQ(std::string(png.begin() + 12, png.begin() + 16), std::string("IHDR"));
    CHECK_EQ(be32(16), std::uint32_t(size.width));
    CHECK_EQ(be32(20), std::uint32_t(size.height));

    portable_test::TemporaryFolder folder;
    const std::string path = folder.path("グラフ テスト.png");
    writePlotPng(result, path);
    CHECK_EQ(portable_test::fileBytes(path).size(), png.size());
    CHECK_EQ(portable_test::fileBytes(path).substr(0, 8), signature);
    writePlot(result, folder.path("グラフ.svg"));
    CHECK_EQ(portable_test::fileBytes(folder.path("グラフ.svg")).substr(0, 5), std::string("<?xml"));

    const std::string missing = folder.path("無い") + "\\x.png";
    std::string message;
    try {
        writePlotPng(result, missing);
    } catch (const EFCreateError& e) {
        message = e.Message();
    }
    CHECK_EQ(message, "ファイル " + missing + " を作成できません");
}
