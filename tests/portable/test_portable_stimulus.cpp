// The stimuli drawn the same on every system: StrToInt, the default figure of each kind and
// the comparison bar as BMP bytes, and the series' random order.
#include <array>
#include <string>

#include "canvas/TBitmap.h"
#include "runtime/Exceptions.h"
#include "series/Random.h"
#include "series/SeriesControls.h"
#include "series/TrialSeries.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/StrToInt.h"
#include "stimulus/TestFigure.h"
#include "tests/portable/PortableTest.h"

namespace {

// Reads four bytes at `at` as a little-endian unsigned 32-bit value; the top byte is widened to
// uint32 before its 24-bit shift because a promoted int shifted that far could overflow.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Blue, green, red of the picture's pixel at x, y (y from the top) in the BMP's bytes.
std::array<int, 3> bmpPixel(const std::vector<std::uint8_t>& bmp, int x, int y)
{
    // The pixel data follow the 54-byte header; rows are 400 pixels of 3 bytes, 1200 bytes with no
    // padding, stored bottom row first, so the top row y = 0 is the last of the 400 rows, e.g. x
    // 200, y 199 lies at 54 + 200 * 1200 + 600.
    const std::size_t at = 54 + static_cast<std::size_t>(399 - y) * 1200 + static_cast<std::size_t>(x) * 3;
    return {bmp[at], bmp[at + 1], bmp[at + 2]};
}

std::string shownPixel(const std::array<int, 3>& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// Writes all 16 hex digits from the right, zero-padded, so 0x1f gives "000000000000001f" and
// fingerprints compare as fixed-width text.
std::string hex(std::uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

// Each byte becomes one char of the string, so bytes compare exactly, zeros included.
std::string bytesOf(const std::vector<std::uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

} // namespace

TEST_CASE("StrToInt")
{
    struct Row {
        const char* text;
        bool valid;
        std::int32_t value;
    };
    const Row rows[] = {
        {"150", true, 150},         {"  -12", true, -12},     {"+7", true, 7},
        {"007", true, 7},           {"$1F", true, 31},        {"x1F", true, 31},
        {"0X1f", true, 31},         {"$FFFFFFFF", true, -1},  {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"", false, 0},
        {"1.5", false, 0},          {"12 ", false, 0},        {"１２", false, 0},
        {"$123456789", false, 0},
    };
    for (const Row& row : rows) {
        std::int32_t value = 0;
        // Only validity is checked for every row; the value is compared just where the row is
        // valid, so a rejected text may leave any value.
        CHECK_EQ_ROW(row.text, tryStrToInt(row.text, value), row.valid);
        if (row.valid)
            CHECK_EQ_ROW(row.text, value, row.value);
    }
    try {
        // The throwing form must reject what tryStrToInt rejects; reaching the next line means no
        // exception was thrown.
        StrToInt("１２");
        CHECK(false);
    } catch (const EConvertError& e) {
        CHECK_EQ(e.Message(), std::string("'１２' は整数ではありません"));
    }
}

// The default figure of each kind and the default comparison bar: the BMP's size and
// header, pixels on and off the figure, and the whole file's fingerprint, the Linux build's.
TEST_CASE("default pictures as BMP")
{
    struct Row {
        const char* name;
        int kind; // -1: the comparison bar
        std::uint64_t fingerprint;
        int inkX, inkY; // a black pixel of the drawing
    };
    const Row rows[] = {
        {"kind 0", 0, 0xed60da004b625613ull, 200, 199},
        {"kind 1", 1, 0x894492a51a2664c3ull, 200, 199},
        {"kind 2", 2, 0xc5d4a7d5a97a0d9dull, 231, 250},
        {"kind 3", 3, 0xb51c44a7e3130ce4ull, 200, 199},
        {"bar", -1, 0x5cb260a944966853ull, 200, 199},
    };
    for (const Row& row : rows) {
        // drawTestFigure also fills the comparison bitmap, but only the test picture is encoded
        // and checked.
        TBitmap picture, comparison;
        const StimulusBoxes boxes;
        if (row.kind >= 0)
            drawTestFigure(picture, comparison, boxes, row.kind);
        else
            drawComparisonBar(picture, boxes);
        const std::vector<std::uint8_t> bmp = encodeBmp(picture);
        // Every later check reads fixed offsets, so a file of the wrong size skips them instead of
        // reading past the vector.
        CHECK_EQ_ROW(row.name, bmp.size(), BmpFileSize);
        if (bmp.size() != BmpFileSize)
            continue;
        CHECK_EQ_ROW(row.name, bytesOf({bmp.begin(), bmp.begin() + 2}), std::string("BM"));
        // The file size is the 54 header bytes plus 400 rows of 1200 bytes.
        CHECK_EQ_ROW(row.name, le32(bmp, 2), 480054u);
        CHECK_EQ_ROW(row.name, le32(bmp, 10), 54u);
        CHECK_EQ_ROW(row.name, le32(bmp, 14), 40u);
        CHECK_EQ_ROW(row.name, le32(bmp, 18), 400u);
        CHECK_EQ_ROW(row.name, le32(bmp, 22), 400u);
        // Reads the 16-bit plane count (1) and the 16-bit bits per pixel (24) together as one
        // little-endian word.
        CHECK_EQ_ROW(row.name, le32(bmp, 26), 24u << 16 | 1u);
        CHECK_EQ_ROW(row.name, shownPixel(bmpPixel(bmp, 0, 0)), std::string("255,255,255"));
        CHECK_EQ_ROW(row.name, shownPixel(bmpPixel(bmp, 399, 399)), std::string("255,255,255"));
        // The ink pixel differs by kind because each figure's black lines lie in different places.
        CHECK_EQ_ROW(row.name, shownPixel(bmpPixel(bmp, row.inkX, row.inkY)), std::string("0,0,0"));
        CHECK_EQ_ROW(row.name, hex(portable_test::fnv1a(bytesOf(bmp))), hex(row.fingerprint));
    }
}

TEST_CASE("BMP file written under a Japanese name")
{
    const portable_test::TemporaryFolder folder;
    TBitmap picture, comparison;
    drawTestFigure(picture, comparison, StimulusBoxes{}, 1);
    const std::string path = folder.path("テスト刺激 1.bmp");
    saveBmp(picture, path);
    // saveBmp must write exactly the bytes encodeBmp returns, under a path with non-ASCII
    // characters.
    CHECK(portable_test::fileBytes(path) == bytesOf(encodeBmp(picture)));
    // Replaced in place by a smaller file.
    saveFile({'x'}, path);
    CHECK_EQ(portable_test::fileBytes(path), std::string("x"));
    try {
        // The folder in this path does not exist, so creating the file fails and the error message
        // holds the whole path.
        saveBmp(picture, folder.path("無い/stimulus.bmp"));
        CHECK(false);
    } catch (const EFCreateError& e) {
        CHECK_EQ(e.Message(), "ファイル " + folder.path("無い/stimulus.bmp") + " を作成できません");
    }
}

namespace {

// A SeriesControls that keeps a 12-column by 2-row grid of cells in memory and ignores every other
// call, so a TrialSeries runs without a window.
class PlainControls : public SeriesControls {
public:
    // Cells are stored row by row: column 3 of row 1 is cell 15; column must lie in 0–11 and row
    // in 0–1.
    std::string cell(int column, int row) const override { return cells_[static_cast<std::size_t>(row * 12 + column)]; }
    void setCell(int column, int row, const std::string& text) override
    {
        cells_[static_cast<std::size_t>(row * 12 + column)] = text;
    }
    void setCompLength(std::int32_t) override {}
    void drawComparisonPicture() override {}
    void drawTestPicture() override {}
    void setButtonEnabled(SeriesButton, bool) override {}
    void focusButton(SeriesButton) override {}
    void judged(int, bool) override {}
    void fixStimulus(bool) override {}

private:
    std::array<std::string, 24> cells_;
};

} // namespace

TEST_CASE("setorder with a fixed seed")
{
    struct Row {
        const char* name;
        std::uint32_t seed;
        TrialSeries::Order order;
        std::uint32_t stateAfter;
    };
    const Row rows[] = {
        {"seed 0", 0u, {0, 9, 2, 3, 7, 1, 4, 5, 10, 8, 6}, 2546634309u},
        {"last millisecond", 86399999u, {7, 10, 3, 2, 1, 0, 9, 6, 8, 4, 5}, 2222115838u},
        {"seed 12345678", 12345678u, {6, 5, 1, 10, 4, 3, 2, 7, 9, 0, 8}, 3159653004u},
    };
    for (const Row& row : rows) {
        PlainControls controls;
        TrialSeries series(controls);
        // The expected order and final state depend on the generator's global state, so each row
        // sets it before calling setorder.
        RandSeed = row.seed;
        series.setorder();
        CHECK_EQ_ROW(row.name, series.order() == row.order, true);
        // The state after setorder also checks how many draws it took and the generator's
        // arithmetic, not only the resulting permutation of 0 to 10.
        CHECK_EQ_ROW(row.name, RandSeed, row.stateAfter);
    }
}
