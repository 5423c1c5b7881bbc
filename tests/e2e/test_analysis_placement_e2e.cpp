// Where the program binary opens its analysis window (集計とグラフ… in the result grid's
// menu) on a 1280 × 1024 screen, at scale 1 and 1.5, bare and under openbox: inside the
// screen with its frame, never over the two pictures or the response button, and so is the
// file dialog of its 保存…; its 閉じる button closes it, also where no window manager gives
// it a frame to close it by.
#include <QProcessEnvironment>
#include <QtTest>

#include "RunningProgram.h"
#include "ScreenReading.h"
#include "XInput.h"

using namespace screen;

namespace {

// The experiment window's pictures and response button, client coordinates at scale 1.
const QRect Pictures[] = {QRect(TestPicture, QSize(400, 400)), QRect(ComparisonPicture, QSize(400, 400))};
const QRect ResponseButton(992, 56, 9, 41);

// The window's frame: what a window manager adds on each side (_NET_FRAME_EXTENTS: left,
// right, top, bottom); none on a bare server.
QMargins frameOf(qulonglong window)
{
    const QString text = XInput::property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    const QStringList numbers = text.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (!text.contains('=') || numbers.size() != 4)
        return {};
    return QMargins(numbers[0].trimmed().toInt(), numbers[2].trimmed().toInt(), numbers[1].trimmed().toInt(),
                    numbers[3].trimmed().toInt());
}

QRect scaled(const QRect& r, double scale)
{
    return QRect(QPoint(int(r.left() * scale), int(r.top() * scale)),
                 QSize(int(std::ceil(r.width() * scale)), int(std::ceil(r.height() * scale))));
}

// Sets the scale factor for the program started while it lives.
class ScaleFactor {
public:
    explicit ScaleFactor(double scale) : before_(qgetenv("QT_SCALE_FACTOR"))
    {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    ~ScaleFactor()
    {
        if (before_.isEmpty())
            qunsetenv("QT_SCALE_FACTOR");
        else
            qputenv("QT_SCALE_FACTOR", before_);
    }

private:
    QByteArray before_;
};

} // namespace

class TestAnalysisPlacementE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensOffThePicturesAndCloses_data();
    void opensOffThePicturesAndCloses();

private:
    QTemporaryDir folder_;
};

void TestAnalysisPlacementE2e::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (the test command starts Xvfb)");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    qInfo("window manager: %s", XInput::windowManagerRunning() ? "yes" : "none");
}

void TestAnalysisPlacementE2e::opensOffThePicturesAndCloses_data()
{
    // The experiment window's layout at its own scale: at 150 % the window does not fit this
    // screen, and is drawn at the largest scale that does (119 dpi).
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("layoutScale");
    QTest::newRow("scale 1") << 1.0 << 1.0;
    QTest::newRow("scale 1.5") << 1.5 << 119 / 96.0;
}

void TestAnalysisPlacementE2e::opensOffThePicturesAndCloses()
{
    QFETCH(double, scale);
    QFETCH(double, layoutScale);
    const ScaleFactor factor(scale);
    RunningProgram program(MULLERLYER_PROGRAM, folder_.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTest::qWait(500); // a window manager places and frames the window

    // 集計とグラフ… is the third entry of the grid's menu (コピー, 結果を記録…, 集計とグラフ…).
    const QPoint cell = program.at(int(GridCell.x() * layoutScale), int(GridCell.y() * layoutScale));
    XInput::run({"mousemove", "--sync", QString::number(cell.x()), QString::number(cell.y()), "click", "3"});
    QTest::qWait(500);
    XInput::key({"Down", "Down", "Down", "Return"});
    QTRY_COMPARE(program.boxes().size(), 1);
    const qulonglong analysis = program.boxes().first();
    QCOMPARE(XInput::windowName(analysis), QString("集計とグラフ"));
    QTest::qWait(500);

    const QRect client = XInput::windowGeometry(analysis);
    const QRect outer = client.marginsAdded(frameOf(analysis));
    const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
    const QPoint origin = program.at(0, 0);
    const QString shown = QStringLiteral("analysis window %1,%2 %3×%4 (frame included), experiment window at %5,%6")
                              .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())
                              .arg(origin.x()).arg(origin.y());
    QVERIFY2(screenRect.contains(outer), qPrintable(shown));
    for (const QRect& part : {Pictures[0], Pictures[1], ResponseButton})
        QVERIFY2(!outer.intersects(scaled(part, layoutScale).translated(origin)), qPrintable(shown));

    // 保存…, left of 閉じる (the two buttons at the bottom right corner are of one width):
    // its file dialog too lies inside the screen with its frame.
    XInput::click(client.bottomRight() - QPoint(int(140 * scale), int(24 * scale)));
    QTRY_COMPARE(program.boxes().size(), 2);
    QList<qulonglong> windows = program.boxes();
    windows.removeAll(analysis);
    const qulonglong dialog = windows.first();
    QCOMPARE(XInput::windowName(dialog), QString("グラフと表を保存"));
    QTest::qWait(500);
    const QRect dialogOuter = XInput::windowGeometry(dialog).marginsAdded(frameOf(dialog));
    QVERIFY2(screenRect.contains(dialogOuter), qPrintable(QStringLiteral("save dialog %1,%2 %3×%4 (frame included)")
                                                              .arg(dialogOuter.x()).arg(dialogOuter.y())
                                                              .arg(dialogOuter.width()).arg(dialogOuter.height())));
    XInput::key(QStringLiteral("Escape"));
    QTRY_VERIFY(!XInput::isViewable(dialog));

    // 閉じる: the last button at the bottom right corner of the window, still in sight after
    // the keyboard went back to the experiment window (which a window manager then raises).
    const QPoint closeButton = client.bottomRight() - QPoint(int(40 * scale), int(24 * scale));
    XInput::click(closeButton);
    QTRY_VERIFY2(!XInput::isViewable(analysis), qPrintable(shown));
    QVERIFY(program.isRunning());
    QVERIFY(XInput::isViewable(program.mainWindow()));
}

QTEST_MAIN(TestAnalysisPlacementE2e)
#include "test_analysis_placement_e2e.moc"
