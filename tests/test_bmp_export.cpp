// The BMP bytes of a picture, and writing them to a file.
#include <QtTest>


#include "FileTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "stimulus/BmpExport.h"
#include "stimulus/TestFigure.h"

namespace {

void fillPixel(TBitmap& picture, int x, int y, TColor color)
{
    picture.Canvas().Brush.setColor(color);
    picture.Canvas().FillRect({x, y, x + 1, y + 1});
}

} // namespace

class TestBmpExport : public QObject {
    Q_OBJECT
private slots:
    void headerBytes();
    void rowsBottomUpInBlueGreenRed();
    void wholeFigureRoundTrips();
    void savesAndReplaces();
    void failures_data();
    void failures();

private:
    QTemporaryDir dir;
};

void TestBmpExport::headerBytes()
{
    TBitmap picture, comparison;
    drawTestFigure(picture, comparison, {}, fkPair);
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    QCOMPARE(bytes.size(), std::size_t(480054));
    const QByteArray header = QByteArray::fromHex("42 4D 36 53 07 00 00 00 00 00 36 00 00 00 28 00 00 00 90 01 00 00 "
                                                  "90 01 00 00 01 00 18 00 00 00 00 00 00 53 07 00 00 00 00 00 00 00 "
                                                  "00 00 00 00 00 00 00 00 00 00");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 54), header);
}

void TestBmpExport::rowsBottomUpInBlueGreenRed()
{
    TBitmap picture;
    fillPixel(picture, 0, 399, 0x030201);   // bottom left
    fillPixel(picture, 0, 0, 0x332211);     // top left
    fillPixel(picture, 399, 0, 0x665544);   // top right
    fillPixel(picture, 10, 20, grayColor(77));
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    auto at = [&](std::size_t offset) { return QList<int>{bytes[offset], bytes[offset + 1], bytes[offset + 2]}; };
    QCOMPARE(at(54), (QList<int>{0x03, 0x02, 0x01}));
    QCOMPARE(at(478854), (QList<int>{0x33, 0x22, 0x11}));
    QCOMPARE(at(bytes.size() - 3), (QList<int>{0x66, 0x55, 0x44}));
    QCOMPARE(at(54 + (399 - 20) * 1200 + 3 * 10), (QList<int>{77, 77, 77}));
    QCOMPARE(at(57), (QList<int>{0xFF, 0xFF, 0xFF}));
}

void TestBmpExport::wholeFigureRoundTrips()
{
    // Every pixel of a drawing lands at 54 + (399 - y) * 1200 + 3x.
    TBitmap picture, comparison;
    StimulusBoxes texts;
    texts.lineWidth = "7";
    texts.fillGray = "128";
    drawTestFigure(picture, comparison, texts, fkBrentano);
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    for (int y = 0; y < TBitmap::Height; ++y)
        for (int x = 0; x < TBitmap::Width; ++x) {
            const std::size_t at = 54 + (399 - y) * 1200 + 3 * x;
            const TColor color = bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2];
            if (color != picture.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
}

void TestBmpExport::savesAndReplaces()
{
    TBitmap first, second, comparison;
    drawTestFigure(first, comparison, {}, fkInward);
    drawTestFigure(second, comparison, {}, fkOutward);
    const std::string path = dir.filePath("stimulus").toStdString(); // no extension added
    saveBmp(first, path);
    QCOMPARE(readFile(path), encodeBmp(first));
    saveBmp(second, path);
    QCOMPARE(readFile(path), encodeBmp(second));
}

void TestBmpExport::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty path") << "" << "ファイル  を作成できません";
    QTest::newRow("missing folder") << "/nonexistent-folder/x.bmp" << "ファイル /nonexistent-folder/x.bmp を作成できません";
    QTest::newRow("a folder") << "." << "ファイル . を作成できません";
    QTest::newRow("full disk") << "/dev/full" << "ストリームへの書き込みエラー";
}

void TestBmpExport::failures()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    if (path == "/dev/full" && !QFileInfo::exists(path))
        QSKIP("no /dev/full here");
    TBitmap picture;
    try {
        saveBmp(picture, path.toStdString());
        QFAIL("no error raised");
    } catch (const EFCreateError& e) {
        QCOMPARE(QString::fromStdString(e.Message()), message);
    } catch (const EWriteError& e) {
        QCOMPARE(QString::fromStdString(e.Message()), message);
    }
}

QTEST_GUILESS_MAIN(TestBmpExport)
#include "test_bmp_export.moc"
