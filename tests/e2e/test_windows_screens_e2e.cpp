// The Windows program (mullerlyer.exe, cross-built) under wine on the screens it must fit
// (the X server's size and the dpi given by the test: MULLERLYER_SCREEN_DPI, the layout's dpi
// and arrangement expected in MULLERLYER_EXPECTED_FIT): the window inside the screen at the
// size of its layout at that scale, the test picture shown exactly at whole pixels, and in
// the compact arrangement the recording line in sight.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ScreenReading.h"
#include "WineProgram.h"
#include "XInput.h"
#include "canvas/TBitmap.h"
#include "form/Form1Layout.h"
#include "form/WindowFit.h"
#include "stimulus/TestFigure.h"

using namespace screen;
using namespace wine;

namespace {

constexpr const char* Title = "基礎実験・ミュラー・リヤー錯視の測定（恒常法）";

int envInt(const char* name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariable(name).section(' ', 0, 0).toInt(&ok);
    return ok ? value : otherwise;
}

// Where, near the centre of its place, the shot shows the picture exactly; (-1, -1) if nowhere.
QPoint findPicture(const QImage& shot, const QRect& place, const TBitmap& picture)
{
    const QPoint centred(place.left() + (place.width() - TBitmap::Width) / 2,
                         place.top() + (place.height() - TBitmap::Height) / 2);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (differenceFrom(shot, centred + QPoint(dx, dy), picture).isEmpty())
                return centred + QPoint(dx, dy);
    return {-1, -1};
}

} // namespace

class TestWindowsScreensE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowFitsTheScreen();

private:
    // The prefix's dpi, as Windows' display settings set it.
    bool setDpi(int dpi)
    {
        const bool set = wine::run(prefix_, "wine", {"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                                                     "REG_DWORD", "/d", QString::number(dpi), "/f"});
        wine::run(prefix_, "wineserver", {"-w"});
        return set;
    }

    QTemporaryDir ownPrefix_;
    QString prefix_;
    int dpi_ = 96;
};

void TestWindowsScreensE2e::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath() + " is missing: build the Windows program"));
    prefix_ = wine::prefix(ownPrefix_);
    QVERIFY2(!prefix_.isEmpty(), "no wine prefix");
    dpi_ = envInt("MULLERLYER_SCREEN_DPI", 96);
    QVERIFY(setDpi(dpi_));
}

void TestWindowsScreensE2e::cleanupTestCase()
{
    // The prefix may be the run's: the other tests find it at 96 dpi again.
    if (!prefix_.isEmpty())
        setDpi(96);
    if (prefix_ == ownPrefix_.path())
        wine::run(prefix_, "wineserver", {"-k"});
}

void TestWindowsScreensE2e::windowFitsTheScreen()
{
    const QStringList expected = qEnvironmentVariable("MULLERLYER_EXPECTED_FIT", "96 standard").split(' ');
    const int layoutDpi = expected.value(0).toInt();
    const Arrangement arrangement = expected.value(1) == "compact" ? Arrangement::Compact : Arrangement::Standard;

    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        wine::run(prefix_, "wineserver", {"-w"});
    });
    program.setProcessEnvironment(wine::environment(prefix_));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("wine", QStringList{programPath()});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(Title).isEmpty(), 30000);
    const qulonglong window = visibleWindowsNamed(Title).first();

    // The client area at the layout's size at the expected scale, inside the screen.
    const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
    const WindowLayout& layout = form1Window(arrangement);
    QTRY_COMPARE(XInput::windowGeometry(window).size(),
                 QSize(scaledAt(layout.clientWidth, layoutDpi), scaledAt(layout.clientHeight, layoutDpi)));
    const QRect client = XInput::windowGeometry(window);
    qInfo("screen %dx%d at %d dpi: client %dx%d at (%d, %d)", screenRect.width(), screenRect.height(), dpi_,
          client.width(), client.height(), client.x(), client.y());
    QVERIFY2(screenRect.contains(client), "the window leaves the screen");

    // The test picture exact, one screen pixel per picture pixel below scale 2, centred in its
    // place, and the comparison picture blank in its own, nothing drawn over either.
    const auto placeOf = [&](const char* name) {
        const ControlLayout& c = form1Control(name, arrangement);
        return QRect(client.topLeft() + QPoint(scaledAt(c.left, layoutDpi), scaledAt(c.top, layoutDpi)),
                     QSize(scaledAt(c.left + c.width, layoutDpi) - scaledAt(c.left, layoutDpi),
                           scaledAt(c.top + c.height, layoutDpi) - scaledAt(c.top, layoutDpi)));
    };
    const QRect place = placeOf("Image1");
    TBitmap figure, comparison;
    drawTestFigure(figure, comparison, StimulusBoxes{}, fkInward);
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32),
         findPicture(shot, place, figure).x() >= 0),
        10000);
    QVERIFY2(findPicture(shot, placeOf("Image2"), TBitmap()).x() >= 0, "the comparison picture is not blank");
    shot.copy(client).save(QStringLiteral(MULLERLYER_SCREENSHOT_DIR "/windows-screen-%1x%2-%3dpi.png")
                               .arg(screenRect.width()).arg(screenRect.height()).arg(dpi_));

    // The recording line's teal text in sight where the arrangement puts it.
    const ControlLayout& line = form1Control("Label32", arrangement);
    const QRect lineRect(client.topLeft() + QPoint(scaledAt(line.left, layoutDpi), scaledAt(line.top, layoutDpi)),
                         QSize(scaledAt(line.width, layoutDpi), scaledAt(line.height, layoutDpi)));
    QVERIFY(screenRect.contains(lineRect));
    int teal = 0;
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x) {
            const QRgb rgb = shot.pixel(x, y);
            teal += qRed(rgb) < 0x40 && qGreen(rgb) > 0x60 && qBlue(rgb) > 0x60 && qAbs(qGreen(rgb) - qBlue(rgb)) < 0x20;
        }
    QVERIFY2(teal > lineRect.width() / 4, qPrintable(QString("%1 teal pixels in the recording line").arg(teal)));
}

QTEST_MAIN(TestWindowsScreensE2e)
#include "test_windows_screens_e2e.moc"
