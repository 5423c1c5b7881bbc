// The BMP bytes of a picture, and writing them to a file.
#include <QtTest>

#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "FileTestSupport.h"
#include "results/FileSizeLimit.h"
#include "runtime/Exceptions.h"
#include "canvas/TBitmap.h"
#include "canvas/TCanvas.h"
#include "stimulus/BmpExport.h"
#include "stimulus/TestFigure.h"

namespace {

// FillRect leaves out its right and bottom bounds, so the box from (x, y) to (x + 1, y + 1) paints
// exactly one pixel.
void fillPixel(TBitmap& picture, int x, int y, TColor color)
{
    picture.Canvas().Brush.setColor(color);
    picture.Canvas().FillRect({x, y, x + 1, y + 1});
}

} // namespace

// What stands at the path before a save that fails.
enum class Before { Nothing, File, ReadOnlyFile, UnreadPipe };

// QtTest runs each private slot as a test; failures_data supplies the rows that failures runs once
// each.
class TestBmpExport : public QObject {
    Q_OBJECT
private slots:
    void headerBytes();
    void rowsBottomUpInBlueGreenRed();
    void wholeFigureRoundTrips();
    void savesAndReplaces();
    void failures_data();
    void failures();
    void pipeReaderLeavingIsAWriteError();
    void fullDiskKeepsTheOldPicture();
    void namedPipeWrittenInPlace();

private:
    // Shared by the tests that do not make their own folder; QTemporaryDir removes it with the
    // test object.
    QTemporaryDir dir;
};

void TestBmpExport::headerBytes()
{
    TBitmap picture, comparison;
    drawTestFigure(picture, comparison, {}, fkPair);
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    // 400 rows of 400 pixels at 3 bytes make 1200-byte rows, a multiple of 4 so no padding, and 54
    // + 400 × 1200 = 480054.
    QCOMPARE(bytes.size(), std::size_t(480054));
    // Standard BMP header: "BM", file size 0x075336 = 480054, pixel data at 54, 40-byte info
    // header, width and height 0x190 = 400, one plane, 24 bits, no compression, image size
    // 0x075300 = 480000.
    const QByteArray header = QByteArray::fromHex("42 4D 36 53 07 00 00 00 00 00 36 00 00 00 28 00 00 00 90 01 00 00 "
                                                  "90 01 00 00 01 00 18 00 00 00 00 00 00 53 07 00 00 00 00 00 00 00 "
                                                  "00 00 00 00 00 00 00 00 00 00");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 54), header);
}

void TestBmpExport::rowsBottomUpInBlueGreenRed()
{
    TBitmap picture;
    // TColor 0x030201 has red 01, green 02 and blue 03 in its low, middle and high bytes.
    fillPixel(picture, 0, 399, 0x030201);   // bottom left
    fillPixel(picture, 0, 0, 0x332211);     // top left
    fillPixel(picture, 399, 0, 0x665544);   // top right
    fillPixel(picture, 10, 20, grayColor(77));
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    auto at = [&](std::size_t offset) { return QList<int>{bytes[offset], bytes[offset + 1], bytes[offset + 2]}; };
    // The bottom row (y = 399) is stored first and each pixel is written blue, green, red, so
    // offset 54 reads 03 02 01.
    QCOMPARE(at(54), (QList<int>{0x03, 0x02, 0x01}));
    // The top row comes last: 54 + 399 × 1200 = 478854.
    QCOMPARE(at(478854), (QList<int>{0x33, 0x22, 0x11}));
    // The top-right pixel is the final triple: 478854 + 3 × 399 = 480051 = size − 3.
    QCOMPARE(at(bytes.size() - 3), (QList<int>{0x66, 0x55, 0x44}));
    QCOMPARE(at(54 + (399 - 20) * 1200 + 3 * 10), (QList<int>{77, 77, 77}));
    // Pixel (1, 399) was never drawn, so it keeps the fresh picture's white.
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
            // For example, (0, 399) maps to 54 and (399, 0) to 480051.
            const std::size_t at = 54 + (399 - y) * 1200 + 3 * x;
            // Blue is the first byte and the highest byte of TColor, so this rebuilds the value
            // pixel() returns.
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
    // Every picture is 480054 bytes, so comparing the whole file shows the first save's bytes were
    // all replaced.
    saveBmp(second, path);
    QCOMPARE(readFile(path), encodeBmp(second));
}

void TestBmpExport::failures_data()
{
    // A path starting with "@" is taken inside the test's folder.
    QTest::addColumn<QString>("path");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("message");
    // 300 bytes in one name exceeds the 255-byte limit of usual Linux file systems.
    const QString tooLong(300, QLatin1Char('n'));
    QTest::newRow("empty path") << "" << Before::Nothing << "ファイル  を作成できません";
    QTest::newRow("missing folder") << "/nonexistent-folder/x.bmp" << Before::Nothing
                                    << "ファイル /nonexistent-folder/x.bmp を作成できません";
    QTest::newRow("a folder") << "." << Before::Nothing << "ファイル . を作成できません";
    // "plain" is the regular file made in failures, so the path goes through a file, not a folder.
    QTest::newRow("inside a file") << "@plain/x.bmp" << Before::Nothing << "ファイル @plain/x.bmp を作成できません";
    QTest::newRow("NUL inside the name") << QStringLiteral("@cut%1short.bmp").arg(QChar(0)) << Before::Nothing
                                         << QStringLiteral("ファイル @cut%1short.bmp を作成できません").arg(QChar(0));
    QTest::newRow("name too long") << "@" + tooLong << Before::Nothing << "ファイル @" + tooLong + " を作成できません";
    QTest::newRow("read-only file") << "@locked.bmp" << Before::ReadOnlyFile << "ファイル @locked.bmp を作成できません";
    QTest::newRow("named pipe nobody reads") << "@pipe" << Before::UnreadPipe << "ファイル @pipe を作成できません";
    // Writes to /dev/full fail with no space left, so this row expects a write error, not a create
    // error.
    QTest::newRow("full disk") << "/dev/full" << Before::Nothing
                               << "ストリームへの書き込みエラー: ファイル /dev/full に書き込めません（ディスクに空きがありません）";
}

void TestBmpExport::failures()
{
    QFETCH(QString, path);
    QFETCH(Before, before);
    QFETCH(QString, message);
    if (path == "/dev/full" && !QFileInfo::exists(path))
        QSKIP("no /dev/full here");
    QTemporaryDir folder;
    const QString plain = folder.filePath("plain");
    // Made for the "inside a file" row; it is already in the listing taken below.
    QVERIFY(QFile(plain).open(QIODevice::WriteOnly));
    const QString local = path.startsWith('@') ? folder.filePath(path.mid(1)) : path;
    const std::vector<std::uint8_t> earlier{'o', 'l', 'd'};
    // Held in an optional so the pipe lasts through the save and the checks after it.
    std::optional<UnreadPipe> pipe;
    if (before == Before::UnreadPipe) {
        pipe.emplace(local.toStdString());
        QVERIFY(pipe->created());
    } else if (before != Before::Nothing) {
        std::ofstream(local.toStdString(), std::ios::binary).write("old", 3);
        if (before == Before::ReadOnlyFile)
            QVERIFY(QFile::setPermissions(local, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // Taken after the setup, so the compare at the end catches any file the failed save left,
    // temporary ones included.
    const QStringList entriesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Counted after the pipe and file setup, so the count after the save differs only by
    // descriptors the save left open.
    const int descriptorsBefore = int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());

    TBitmap picture;
    QString raised;
    // Other exception types escape and fail the test; if nothing is thrown, raised stays empty and
    // the compare fails.
    try {
        saveBmp(picture, local.toStdString());
    } catch (const EFCreateError& e) {
        raised = QString::fromStdString(e.Message());
    } catch (const EWriteError& e) {
        raised = QString::fromStdString(e.Message());
    }
    QString expected = message;
    // Every "@" becomes the folder path, matching the paths built from "@" rows.
    expected.replace('@', folder.path() + '/');
    QCOMPARE(raised, expected);
    if (pipe)
        QVERIFY2(!pipe->hadToRelease(), "the save waited for a reader of the pipe");
    // The file is closed whatever failed, and a file already there keeps its bytes.
    QCOMPARE(int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()), descriptorsBefore);
    if (before == Before::File || before == Before::ReadOnlyFile)
        QCOMPARE(readFile(local.toStdString()), earlier);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

// A reader that closes the pipe after the first bytes: the rest cannot be written, which is
// a write error like a full disk, and the program goes on (no SIGPIPE ends it).
void TestBmpExport::pipeReaderLeavingIsAWriteError()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("pipe").toStdString();
    QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
    // O_NONBLOCK lets this open return without a writer, and the open reader lets the save's open
    // for writing go ahead.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    std::thread leaving([reader] {
        char first[100];
        for (;;) { // wait for the writer's first bytes, then go away
            // A non-blocking read gives 0 or −1 until the writer's bytes arrive, so the loop polls
            // every millisecond.
            if (::read(reader, first, sizeof first) > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(reader);
    });
    QString raised;
    try {
        saveBmp(TBitmap(), path);
    } catch (const EWriteError& e) {
        raised = QString::fromStdString(e.Message());
    }
    // Joined before the compare so the thread has closed its end however the save ended.
    leaving.join();
    // The reason comes from the system's text for EPIPE, so the expected message matches it on any
    // C library.
    QCOMPARE(raised, "ストリームへの書き込みエラー: ファイル " + QString::fromStdString(path) + " に書き込めません（" +
                         QString::fromStdString(std::generic_category().message(EPIPE)) + "）");
}

// A disk that fills in the middle of the picture (a file size limit fails the write as a full
// disk does): the picture saved before stays whole, a new name gets no file, and no
// temporary file is left; the box names the file and the reason.
void TestBmpExport::fullDiskKeepsTheOldPicture()
{
    QTemporaryDir folder;
    TBitmap first, second, comparison;
    drawTestFigure(first, comparison, {}, fkInward);
    drawTestFigure(second, comparison, {}, fkOutward);
    const std::string old = folder.filePath("stim.bmp").toStdString();
    saveBmp(first, old);
    // Hidden is included so a leftover dot-named temporary file would show up in the compare.
    const QStringList entriesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Both an existing picture and a new non-ASCII name are tried.
    for (const std::string& path : {old, folder.filePath("新しい.bmp").toStdString()}) {
        QString raised;
        {
            // 204800 is below a picture's 480054 bytes, so the write stops partway; the braces end
            // the limit before the checks.
            FileSizeLimit limit(204800);
            QVERIFY(limit.ok());
            try {
                saveBmp(second, path);
            } catch (const EWriteError& e) {
                raised = QString::fromStdString(e.Message());
            }
        }
        QCOMPARE(raised, "ストリームへの書き込みエラー: ファイル " + QString::fromStdString(path) +
                             " に書き込めません（ファイルが大きすぎます）");
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entriesBefore);
    }
    // The failed overwrite of the same path left the first picture intact.
    QCOMPARE(readFile(old), encodeBmp(first));
}

// A named pipe is written into, not replaced: the reader gets the whole picture.
void TestBmpExport::namedPipeWrittenInPlace()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("pipe").toStdString();
    QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
    // Opened before the save so the writer finds a reader and writes into the pipe.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    std::vector<std::uint8_t> received;
    std::thread reading([&] {
        std::uint8_t chunk[65536];
        // The 20-second deadline stops the thread if no bytes come.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            const ssize_t got = ::read(reader, chunk, sizeof chunk);
            if (got > 0)
                received.insert(received.end(), chunk, chunk + got);
            else if (got == 0 && received.size() == BmpFileSize)
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(reader);
    });
    TBitmap picture, comparison;
    drawTestFigure(picture, comparison, {}, fkPair);
    saveBmp(picture, path);
    reading.join();
    QCOMPARE(received, encodeBmp(picture));
    // isFile is false for a FIFO, so the path was written through and not replaced by a regular
    // file.
    QVERIFY(QFileInfo(QString::fromStdString(path)).isFile() == false); // still the pipe
}

// GUILESS main starts a core application with no GUI, which is enough for pixel buffers and files.
QTEST_GUILESS_MAIN(TestBmpExport)
#include "test_bmp_export.moc"
