// The windows fitted to a screen: the experiment window's scale and arrangement chosen for
// the screens people have, the window always inside the work area, the compact arrangement
// holding every control as the standard one does; the analysis window's bottom row never
// cutting a text.
#include <set>
#include <string>
#include <utility>

#include "analysisform/BottomRow.h"
#include "form/Form1Layout.h"
#include "form/WindowFit.h"
#include "tests/portable/PortableTest.h"

namespace {

bool inside(const ScreenArea& inner, const ScreenArea& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

ScreenArea outerOf(const WindowFit& fit, const FrameSize& frame)
{
    return {fit.client.left - frame.left, fit.client.top - frame.top,
            fit.client.right + frame.width - frame.left, fit.client.bottom + frame.height - frame.top};
}

// The pairs of controls that overlap, by name.
std::set<std::pair<std::string, std::string>> overlaps(Arrangement arrangement)
{
    std::set<std::pair<std::string, std::string>> pairs;
    const auto controls = form1Controls(arrangement);
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const ControlLayout& a = controls[i];
            const ControlLayout& b = controls[j];
            if (a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
                b.top < a.top + a.height)
                pairs.emplace(a.name, b.name);
        }
    return pairs;
}

} // namespace

TEST_CASE("the scale and the arrangement for common screens, the window inside the work area")
{
    struct Row {
        const char* screen;
        ScreenArea workArea;
        int displayDpi;
        int dpi;
        Arrangement arrangement;
    };
    const Row rows[] = {
        // A full HD laptop at 150 %: the largest scale below it at which the window fits.
        {"1920x1080 at 150 %, task bar below", {0, 0, 1920, 1040}, 144, 134, Arrangement::Standard},
        {"1280x1024 at 150 %", {0, 0, 1280, 1024}, 144, 119, Arrangement::Standard},
        {"1920x1200 at 100 %", {0, 0, 1920, 1160}, 96, 96, Arrangement::Standard},
        {"2560x1440 at 125 %", {0, 0, 2560, 1400}, 120, 120, Arrangement::Standard},
        {"3840x2160 at 200 %", {0, 0, 3840, 2080}, 192, 192, Arrangement::Standard},
        // Lecture-room PCs and projectors: too low for the standard window at scale 1.
        {"1366x768, a 40-pixel task bar", {0, 0, 1366, 728}, 96, 96, Arrangement::Compact},
        {"1366x768, a 48-pixel task bar", {0, 0, 1366, 720}, 96, 96, Arrangement::Compact},
        {"1366x768 at 125 %", {0, 0, 1366, 728}, 120, 101, Arrangement::Compact},
        {"1366x768, a task bar on the left", {62, 0, 1366, 768}, 96, 96, Arrangement::Standard},
        {"1280x800, a panel above", {0, 27, 1280, 800}, 96, 96, Arrangement::Standard},
        // Nothing fits: the arrangement that leaves less outside, the standard one here.
        {"1024x768: nothing fits", {0, 0, 1024, 728}, 96, 96, Arrangement::Standard},
        // A display below 96 dpi keeps scale 1.
        {"1920x1080 at 72 dpi", {0, 0, 1920, 1040}, 72, 96, Arrangement::Standard},
    };
    for (const Row& row : rows) {
        const FrameSize frame = scaledFrame(UsualFrame, row.displayDpi);
        const WindowFit fit = fitWindow(row.workArea, row.displayDpi, frame);
        CHECK_EQ_ROW(row.screen, fit.dpi, row.dpi);
        CHECK_EQ_ROW(row.screen, fit.arrangement == Arrangement::Compact,
                     row.arrangement == Arrangement::Compact);
        const WindowLayout& window = form1Window(fit.arrangement);
        CHECK_EQ_ROW(row.screen, fit.client.width(), scaledAt(window.clientWidth, fit.dpi));
        CHECK_EQ_ROW(row.screen, fit.client.height(), scaledAt(window.clientHeight, fit.dpi));
        const bool anyFits = std::string(row.screen).find("nothing") == std::string::npos;
        CHECK_EQ_ROW(row.screen, inside(outerOf(fit, frame), row.workArea), anyFits);
        // Never left of or above the work area, a too large window included.
        CHECK_EQ_ROW(row.screen, fit.client.left - frame.left >= row.workArea.left, true);
        CHECK_EQ_ROW(row.screen, fit.client.top - frame.top >= row.workArea.top, true);
        // One scale up would not fit.
        if (fit.dpi < row.displayDpi) {
            const bool upFits = scaledAt(window.clientWidth, fit.dpi + 1) + frame.width <= row.workArea.width() &&
                                scaledAt(window.clientHeight, fit.dpi + 1) + frame.height <= row.workArea.height();
            CHECK_EQ_ROW(row.screen, upFits, false);
        }
    }
}

TEST_CASE("the frame counted: the system's, never less than the usual one")
{
    // Wine's small frame at 96 dpi, a window manager's wide one, and Windows 10's at 144 dpi.
    const FrameSize small = countedFrame({6, 25, 3, 22}, 96);
    CHECK_EQ(small.width, 16);
    CHECK_EQ(small.height, 39);
    CHECK_EQ(small.top, 31);
    const FrameSize wide = countedFrame({20, 50, 10, 40}, 96);
    CHECK_EQ(wide.width, 20);
    CHECK_EQ(wide.height, 50);
    CHECK_EQ(wide.left, 10);
    const FrameSize scaledUp = countedFrame({0, 0, 0, 0}, 144);
    CHECK_EQ(scaledUp.width, 24);
    CHECK_EQ(scaledUp.height, 59);
    // With wine's frame the standard window would just fit 1366 x 728; counted, it does not.
    CHECK(fitWindow({0, 0, 1366, 728}, 96, small).arrangement == Arrangement::Compact);
}

TEST_CASE("the window's own place where the screen has room: the layout's corner in the work area")
{
    const FrameSize frame = scaledFrame(UsualFrame, 96);
    const WindowFit fit = fitWindow({0, 0, 1920, 1040}, 96, frame);
    CHECK_EQ(fit.client.left, 4 + frame.left);
    CHECK_EQ(fit.client.top, 13 + frame.top);
    // A panel above moves it down with the work area.
    const WindowFit below = fitWindow({0, 40, 1920, 1080}, 96, frame);
    CHECK_EQ(below.client.top, 40 + 13 + frame.top);
    // Where the work area is just large enough, moved up and in until its bottom is inside.
    const WindowFit tight = fitWindow({0, 0, 1366, 640 + frame.height}, 96, frame);
    CHECK_EQ(tight.arrangement == Arrangement::Compact, true);
    CHECK_EQ(tight.client.top, frame.top);
    CHECK_EQ(tight.client.bottom + frame.height - frame.top, 640 + frame.height);
}

TEST_CASE("the compact arrangement: every control inside the window, nothing newly covered")
{
    for (Arrangement arrangement : {Arrangement::Standard, Arrangement::Compact}) {
        const WindowLayout& window = form1Window(arrangement);
        for (const ControlLayout& c : form1Controls(arrangement)) {
            const std::string row = std::string(arrangement == Arrangement::Compact ? "compact " : "standard ") + c.name;
            CHECK_EQ_ROW(row, c.left >= 0 && c.top >= 0, true);
            CHECK_EQ_ROW(row, c.left + c.width <= window.clientWidth, true);
            CHECK_EQ_ROW(row, c.top + c.height <= window.clientHeight, true);
        }
    }
    // The same controls lie over one another: the grid over the two rows it hides, nothing else.
    CHECK(overlaps(Arrangement::Compact) == overlaps(Arrangement::Standard));
    // Sizes, texts and the tab order are those of the standard arrangement.
    const auto standard = form1Controls(Arrangement::Standard);
    const auto compact = form1Controls(Arrangement::Compact);
    CHECK_EQ(compact.size(), standard.size());
    for (std::size_t i = 0; i < standard.size() && i < compact.size(); ++i) {
        CHECK_EQ_ROW(standard[i].name, std::string(compact[i].name), std::string(standard[i].name));
        CHECK_EQ_ROW(standard[i].name, compact[i].width, standard[i].width);
        CHECK_EQ_ROW(standard[i].name, compact[i].height, standard[i].height);
        CHECK_EQ_ROW(standard[i].name, compact[i].tab, standard[i].tab);
        CHECK_EQ_ROW(standard[i].name, std::string(compact[i].text), std::string(standard[i].text));
    }
    // Low enough for 1366 x 768 under a task bar of 48 pixels with a caption.
    CHECK(form1Window(Arrangement::Compact).clientHeight + UsualFrame.height <= 720);
    CHECK(form1Window(Arrangement::Compact).clientWidth + UsualFrame.width <= 1366);
}

TEST_CASE("the analysis window's bottom row: every text whole, the method on a row of its own where narrow")
{
    // At 96 dpi and at 150 %, as Windows measures them in the Japanese UI font.
    const BottomRowWidths widths[] = {{60, 130, 80, 80, 280}, {92, 195, 120, 120, 420}};
    for (const BottomRowWidths& w : widths) {
        const int margin = w.save / 13, gap = margin;
        const int narrowest = bottomRowNarrowest(margin, gap, w);
        const int oneRow = 2 * margin + w.methodLabel + w.method + w.save + w.close + 3 * gap;
        for (int width : {narrowest, narrowest + 1, oneRow - 1, oneRow, oneRow + w.hint + gap, 1400}) {
            const std::string row = std::to_string(w.save) + " at " + std::to_string(width);
            const BottomRow r = layOutBottomRow(width, margin, gap, w);
            CHECK_EQ_ROW(row, r.rows, width < oneRow ? 2 : 1);
            // Each control its whole width, inside the margins, in order, without overlap.
            const BottomRowPlace* order[] = {&r.methodLabel, &r.method, &r.save, &r.close};
            const int wanted[] = {w.methodLabel, w.method, w.save, w.close};
            for (int i = 0; i < 4; ++i) {
                CHECK_EQ_ROW(row, order[i]->width, wanted[i]);
                CHECK_EQ_ROW(row, order[i]->left >= margin, true);
                CHECK_EQ_ROW(row, order[i]->left + order[i]->width <= width - margin, true);
            }
            CHECK_EQ_ROW(row, r.close.left + r.close.width, width - margin);
            CHECK_EQ_ROW(row, r.save.left + r.save.width + gap, r.close.left);
            CHECK_EQ_ROW(row, r.methodLabel.left + r.methodLabel.width + gap, r.method.left);
            CHECK_EQ_ROW(row, r.save.row, 0);
            CHECK_EQ_ROW(row, r.method.row, r.rows - 1);
            CHECK_EQ_ROW(row, r.methodLabel.row, r.rows - 1);
            if (r.rows == 1)
                CHECK_EQ_ROW(row, r.method.left + r.method.width + gap, r.save.left);
            else
                CHECK_EQ_ROW(row, r.method.left + r.method.width, width - margin);
            // The hint only where it is whole, left of the bottom row's controls.
            const int hintEnd = r.rows == 1 ? r.methodLabel.left - gap : r.save.left - gap;
            CHECK_EQ_ROW(row, r.hint.shown, hintEnd - margin >= w.hint);
            if (r.hint.shown)
                CHECK_EQ_ROW(row, r.hint.left + r.hint.width <= hintEnd, true);
        }
    }
}
