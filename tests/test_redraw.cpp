// Drawing over an earlier drawing: a cleared picture rewrites only what was drawn since its
// last clearing, and the area a picture reports as changed covers every changed pixel. Each
// case draws a sequence on one picture and compares it with a fresh picture that draws only
// the last step, and a mirror refreshed only from the reported areas with the picture.
#include <QtTest>

#include <functional>
#include <vector>

#include "canvas/TBitmap.h"
#include "canvas/TCanvas.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

namespace {

using Step = std::function<void(TBitmap& test, TBitmap& comparison)>;

Step bar(const char* length, const char* height, const char* fill = "255", const char* frame = "1")
{
    return [=](TBitmap&, TBitmap& comparison) {
        StimulusBoxes boxes;
        boxes.compLength = length;
        boxes.compHeight = height;
        boxes.fillGray = fill;
        boxes.frameWidth = frame;
        drawComparisonBar(comparison, boxes);
    };
}

Step figure(std::int32_t kind, const char* finWidth = "1", const char* lineWidth = "1")
{
    return [=](TBitmap& test, TBitmap& comparison) {
        StimulusBoxes boxes;
        boxes.finWidth = finWidth;
        boxes.lineWidth = lineWidth;
        drawTestFigure(test, comparison, boxes, kind);
    };
}

// A clearing to another colour than white, then back.
Step fill(TColor colour)
{
    return [=](TBitmap& test, TBitmap& comparison) {
        for (TBitmap* picture : {&test, &comparison}) {
            picture->Canvas().Brush.setColor(colour);
            picture->Canvas().FillRect({0, 0, TBitmap::Width, TBitmap::Height});
        }
    };
}

// A partial fill and lines running off the picture.
Step scribble()
{
    return [](TBitmap& test, TBitmap& comparison) {
        for (TBitmap* picture : {&test, &comparison}) {
            TCanvas& canvas = picture->Canvas();
            canvas.Brush.setColor(0x00FF00);
            canvas.FillRect({-20, 390, 30, 500});
            canvas.Pen.setWidth(1);
            canvas.MoveTo(-100, -50);
            canvas.LineTo(500, 300);
            canvas.Pen.setWidth(7);
            canvas.MoveTo(399, 0);
            canvas.LineTo(350, 450);
        }
    };
}

// A mirror of a picture that copies only the areas the picture reports as changed.
class Mirror {
public:
    Mirror() : bytes_(static_cast<std::size_t>(TBitmap::RowBytes) * TBitmap::Height, 0x42) {}
    void refresh(TBitmap& picture)
    {
        const PixelArea area = picture.takeChanged();
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left * TBitmap::BytesPerPixel; x < area.right * TBitmap::BytesPerPixel; ++x)
                bytes_[static_cast<std::size_t>(y) * TBitmap::RowBytes + x] = picture.scanline(y)[x];
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace

class TestRedraw : public QObject {
    Q_OBJECT

private slots:
    void redrawEqualsFreshDrawing_data()
    {
        // Whether the last step draws both pictures (a figure) or the comparison only (a bar).
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<bool>("lastDrawsBoth");
        QTest::newRow("long bar, then short") << std::vector<Step>{bar("390", "1"), bar("100", "1")} << false;
        QTest::newRow("tall bar, then flat") << std::vector<Step>{bar("200", "60"), bar("200", "1")} << false;
        QTest::newRow("grey bar, then white")
            << std::vector<Step>{bar("300", "40", "128", "3"), bar("120", "5")} << false;
        QTest::newRow("same bar twice") << std::vector<Step>{bar("150", "1"), bar("150", "1")} << false;
        QTest::newRow("black pictures, then bar") << std::vector<Step>{fill(clBlack), bar("150", "1")} << false;
        QTest::newRow("brentano, then inward")
            << std::vector<Step>{figure(fkBrentano, "9", "30"), figure(fkInward)} << true;
        QTest::newRow("pair with wide fins, then outward")
            << std::vector<Step>{figure(fkPair, "12"), bar("400", "3"), figure(fkOutward)} << true;
        QTest::newRow("coloured pictures, then figure") << std::vector<Step>{fill(0x123456), figure(fkInward)} << true;
        QTest::newRow("lines off the picture, then figure")
            << std::vector<Step>{scribble(), bar("150", "1"), scribble(), figure(fkPair, "4")} << true;
    }

    void redrawEqualsFreshDrawing()
    {
        QFETCH(std::vector<Step>, steps);
        QFETCH(bool, lastDrawsBoth);
        TBitmap test, comparison;
        Mirror testMirror, comparisonMirror;
        for (const Step& step : steps) {
            step(test, comparison);
            testMirror.refresh(test);
            comparisonMirror.refresh(comparison);
        }
        TBitmap freshTest, freshComparison;
        steps.back()(freshTest, freshComparison);
        if (lastDrawsBoth)
            QVERIFY2(test.bytes() == freshTest.bytes(), "the test picture differs from a fresh drawing");
        QVERIFY2(comparison.bytes() == freshComparison.bytes(), "the comparison picture differs from a fresh drawing");
        QVERIFY2(testMirror.bytes() == test.bytes(), "a change to the test picture went unreported");
        QVERIFY2(comparisonMirror.bytes() == comparison.bytes(), "a change to the comparison picture went unreported");
    }
};

QTEST_APPLESS_MAIN(TestRedraw)
#include "test_redraw.moc"
