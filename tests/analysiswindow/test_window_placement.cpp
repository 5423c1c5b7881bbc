// Where the analysis window opens, for the experiment window on common lab screens: inside
// the screen with its frame, never over the pictures or the response button, beside the
// experiment window where there is room for the smallest window, over the parameter boxes
// where there is not.
#include <QtTest>

#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/WindowPlacement.h"

namespace {

// The experiment window's contents as laid out (device-independent pixels): its size, the
// two pictures and the response button beside the comparison picture.
const QSize experimentSize(1008, 698);
const std::vector<QRect> experimentKeepClear{QRect(88, 8, 400, 400), QRect(512, 8, 400, 400), QRect(992, 56, 9, 41)};

// The screen and the experiment window in the coordinates Qt gives at a scale factor: the
// window manager puts the experiment window, frame and all, in the top left corner.
PlacementRoom roomOn(QSize screenPixels, double scale, QMargins frame)
{
    PlacementRoom room;
    room.screen = QRect(QPoint(0, 0), QSize(int(screenPixels.width() / scale), int(screenPixels.height() / scale)));
    const QPoint client(frame.left(), frame.top());
    room.owner = QRect(QPoint(0, 0), experimentSize).marginsAdded(frame).translated(client);
    for (const QRect& r : experimentKeepClear)
        room.keepClear.push_back(r.translated(client));
    room.frame = frame;
    room.preferred = AnalysisWindow::PreferredSize;
    room.smallest = AnalysisWindow::SmallestSize;
    return room;
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void TestWindowPlacement::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("besideTheWindow"); // false: over the parameter boxes

    const QMargins bare;
    // An openbox frame as the default theme draws it: a title bar and thin borders.
    const QMargins openbox(1, 21, 1, 4);
    QTest::newRow("1280 × 1024, bare") << QSize(1280, 1024) << 1.0 << bare << true;
    QTest::newRow("1280 × 1024, openbox") << QSize(1280, 1024) << 1.0 << openbox << true;
    QTest::newRow("1280 × 1024 at 1.5, bare") << QSize(1280, 1024) << 1.5 << bare << false;
    QTest::newRow("1280 × 1024 at 1.5, openbox") << QSize(1280, 1024) << 1.5 << openbox << false;
    QTest::newRow("1600 × 1200, bare") << QSize(1600, 1200) << 1.0 << bare << true;
    QTest::newRow("1600 × 1200, openbox") << QSize(1600, 1200) << 1.0 << openbox << true;
    QTest::newRow("1600 × 1200 at 1.5, bare") << QSize(1600, 1200) << 1.5 << bare << false;
    QTest::newRow("1600 × 1200 at 1.5, openbox") << QSize(1600, 1200) << 1.5 << openbox << false;
    QTest::newRow("2560 × 1440, openbox") << QSize(2560, 1440) << 1.0 << openbox << true;
}

void TestWindowPlacement::placement()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(QMargins, frame);
    QFETCH(bool, besideTheWindow);
    const PlacementRoom room = roomOn(screen, scale, frame);
    const QRect contents = analysisWindowPlace(room);
    const QRect outer = contents.marginsAdded(frame);
    const auto shown = [&] {
        return QStringLiteral("window %1,%2 %3×%4 on %5×%6")
            .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())
            .arg(room.screen.width()).arg(room.screen.height());
    };

    QVERIFY2(room.screen.contains(outer), qPrintable(shown()));
    for (const QRect& r : room.keepClear)
        QVERIFY2(!outer.intersects(r), qPrintable(shown()));
    QVERIFY2(contents.width() >= room.smallest.width() && contents.height() >= room.smallest.height(), qPrintable(shown()));
    QVERIFY2(contents.width() <= room.preferred.width() && contents.height() <= room.preferred.height(), qPrintable(shown()));
    QCOMPARE(!outer.intersects(room.owner), besideTheWindow);
    // With room to spare it opens at its best size.
    if (room.screen.width() - room.owner.width() >= room.preferred.width() + 2)
        QCOMPARE(contents.size(), room.preferred);
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
