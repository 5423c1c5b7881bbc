// The result grid: cells of 40 × 24 pixels with 1-pixel grid lines between them, and the
// fixed label column, which never takes the current cell and is never edited.
#include <QHeaderView>
#include <QScrollBar>

#include "FormFixture.h"

namespace {

constexpr int CellWidth = 40;
constexpr int CellHeight = 24;
constexpr int GridLine = 1;

QPoint centreOf(TStringGrid* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

QModelIndex current(TStringGrid* grid)
{
    return grid->currentIndex();
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Every cell is 40 × 24 pixels; the lines come on top, a pitch of 41 × 25.
    void cellRectangles()
    {
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 12; ++column)
                QCOMPARE(grid->visualRect(grid->model()->index(row, column)),
                         QRect(column * (CellWidth + GridLine), row * (CellHeight + GridLine), CellWidth, CellHeight));
        // The twelve columns end at x 492, inside the grid and without scroll bars.
        QCOMPARE(grid->columnViewportPosition(11) + grid->columnWidth(11), 492);
        QVERIFY(492 <= grid->viewport()->width());
        QVERIFY(2 * (CellHeight + GridLine) <= grid->viewport()->height());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }

    // As painted: each cell's 40 × 24 pixels in one colour (read along its top row and its
    // left column, clear of the text), then one pixel of grid line, in another colour.
    void paintedCellsAndLines()
    {
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        const QImage shot = grid->viewport()->grab().toImage();
        const QRgb line = shot.pixel(CellWidth, 0);
        for (int row = 0; row < 2; ++row) {
            const int top = row * (CellHeight + GridLine);
            for (int column = 0; column < 12; ++column) {
                const int left = column * (CellWidth + GridLine);
                const QRgb inside = shot.pixel(left, top);
                QVERIFY(inside != line);
                for (int x = left; x < left + CellWidth; ++x)
                    QVERIFY2(shot.pixel(x, top) == inside, qPrintable(QString("x %1, y %2").arg(x).arg(top)));
                for (int y = top; y < top + CellHeight; ++y)
                    QVERIFY2(shot.pixel(left, y) == inside, qPrintable(QString("x %1, y %2").arg(left).arg(y)));
                QVERIFY2(shot.pixel(left + CellWidth, top) == line, qPrintable(QString("x %1").arg(left + CellWidth)));
                QVERIFY2(shot.pixel(left, top + CellHeight) == line, qPrintable(QString("y %1").arg(top + CellHeight)));
            }
        }
    }

    // The current cell never goes onto the fixed column, whichever way it is asked to.
    void fixedColumnNeverCurrent_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Left from column 1") << "left";
        QTest::newRow("Home") << "home";
        QTest::newRow("Ctrl+Home") << "ctrl+home";
        QTest::newRow("click on the label") << "click";
        QTest::newRow("click on the empty fixed cell") << "click row 0";
        QTest::newRow("double click on the label") << "double click";
        QTest::newRow("drag from column 2 onto the label") << "drag";
    }
    void fixedColumnNeverCurrent()
    {
        QFETCH(QString, way);
        ErrorRecorder errors;
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 1, 2));
        QCOMPARE(current(grid), grid->model()->index(1, 2));
        press(Qt::Key_Left);
        QCOMPARE(current(grid), grid->model()->index(1, 1));

        if (way == "left") {
            press(Qt::Key_Left);
        } else if (way == "home") {
            press(Qt::Key_Right);
            press(Qt::Key_Home);
        } else if (way == "ctrl+home") {
            press(Qt::Key_End);
            press(Qt::Key_Home, Qt::ControlModifier);
        } else if (way == "click") {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 1, 0));
        } else if (way == "click row 0") {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 0, 0));
        } else if (way == "double click") {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 1, 0));
        } else if (way == "drag") {
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 1, 2));
            QMouseEvent move(QEvent::MouseMove, centreOf(grid, 1, 0), grid->viewport()->mapToGlobal(centreOf(grid, 1, 0)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &move);
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 1, 0));
        }
        QVERIFY2(current(grid).column() >= 1, qPrintable(QString("column %1").arg(current(grid).column())));
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(!grid->selectionModel()->isSelected(grid->model()->index(1, 0)));
        // Typing goes into a level cell, never into the label.
        press(Qt::Key_5);
        press(Qt::Key_Return);
        QCOMPARE(grid->Cells(0, 1), std::string("判断"));
        QCOMPARE(grid->Cells(0, 0), std::string());
        QVERIFY(errors.texts.isEmpty());
    }

    // The label keeps the window's text colour: the fixed cells are not drawn greyed out.
    void labelDrawnInTheTextColour()
    {
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        const QImage shot = grid->viewport()->grab().toImage();
        const QColor text = grid->palette().color(QPalette::Active, QPalette::Text);
        const QRect label = grid->visualRect(grid->model()->index(1, 0));
        int darkest = 255 * 3;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                darkest = std::min(darkest, std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                                                std::abs(c.blue() - text.blue()));
            }
        QVERIFY2(darkest < 60, qPrintable(QString("closest to the text colour: %1").arg(darkest)));
    }
};

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
