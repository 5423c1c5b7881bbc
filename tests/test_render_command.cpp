// mullerlyer-render: the picture it writes, as BMP or PNG, its errors and its exit statuses.
#include <QImage>
#include <QtTest>

#include <optional>
#include <sstream>

#include "FileTestSupport.h"
#include "canvas/TBitmap.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"
#include "tools/PngEncode.h"
#include "tools/RenderCommand.h"

class TestRenderCommand : public QObject {
    Q_OBJECT
private slots:
    void writesTheDrawing_data();
    void writesTheDrawing();
    void errors_data();
    void errors();
    void help_data();
    void help();
    void helpWordAsTheFileName_data();
    void helpWordAsTheFileName();
    void pngHoldsThePicturesPixels_data();
    void pngHoldsThePicturesPixels();
    void formatChoice_data();
    void formatChoice();
    void guidePictures_data();
    void guidePictures();

private:
    // One temporary folder serves the whole class; cases reuse file names in it, so a later case
    // overwrites or first removes what an earlier one wrote.
    QTemporaryDir dir;
};

void TestRenderCommand::writesTheDrawing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("kind");
    // The option name=value pairs the command was given, replayed onto the expected boxes.
    QTest::addColumn<QStringList>("fields"); // name=value pairs applied to the texts

    QTest::newRow("test defaults") << QStringList{"test"} << true << 0 << QStringList{};
    QTest::newRow("Brentano, wide") << QStringList{"test", "--kind", "3", "--lineWidth", "5", "--frameWidth", "3"}
                                    << true << 3 << QStringList{"lineWidth=5", "frameWidth=3"};
    // A leading minus or space in an option's value is kept as the box's text.
    QTest::newRow("negative text after an option")
        << QStringList{"test", "--kind", "2", "--pairGap", "-150", "--finAngle", " 45"} << true << 2
        << QStringList{"pairGap=-150", "finAngle= 45"};
    // A kind outside 0..3 is still accepted, and the expected picture is drawn with that same
    // kind.
    QTest::newRow("kind outside the range") << QStringList{"test", "--kind", "7"} << true << 7 << QStringList{};
    QTest::newRow("bar defaults") << QStringList{"bar"} << false << 0 << QStringList{};
    QTest::newRow("bar level and height") << QStringList{"bar", "--compLength", "200", "--compHeight", "9"} << false
                                          << 0 << QStringList{"compLength=200", "compHeight=9"};
    // An unreadable spin-box text does not make the bar fail.
    QTest::newRow("bar spin text reads 0") << QStringList{"bar", "--compLength", "abc"} << false << 0
                                           << QStringList{"compLength=abc"};
}

void TestRenderCommand::writesTheDrawing()
{
    QFETCH(QStringList, args);
    QFETCH(bool, test);
    QFETCH(int, kind);
    QFETCH(QStringList, fields);
    const std::string out = dir.filePath("out.bmp").toStdString();
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    // --out comes last, after the row's own options.
    argv.insert(argv.end(), {"--out", out});
    std::ostringstream stdOut, stdErr;
    QCOMPARE(runRenderCommand(argv, stdOut, stdErr), 0);
    QCOMPARE(stdErr.str(), std::string());

    // The expected picture comes straight from the drawing functions given the same texts; other
    // takes the comparison picture drawTestFigure needs and is not checked.
    TBitmap expected, other;
    StimulusBoxes testTexts;
    StimulusBoxes barTexts;
    for (const QString& field : fields) {
        const QString name = field.section('=', 0, 0);
        // section(1) keeps everything after the first '=', so ' 45' stays with its leading space.
        const std::string value = field.section('=', 1).toStdString();
        // Any name not listed in this chain is ignored.
        if (name == "lineWidth") testTexts.lineWidth = value;
        else if (name == "frameWidth") testTexts.frameWidth = value;
        else if (name == "pairGap") testTexts.pairGap = value;
        else if (name == "finAngle") testTexts.finAngle = value;
        else if (name == "compLength") barTexts.compLength = value;
        else if (name == "compHeight") barTexts.compHeight = value;
    }
    if (test)
        drawTestFigure(expected, other, testTexts, kind);
    else
        drawComparisonBar(expected, barTexts);
    // The written file must equal the drawing's BMP byte for byte.
    QVERIFY(readFile(out) == encodeBmp(expected));
}

void TestRenderCommand::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // @OUT@ and @PIPE@ are replaced by real paths in errors(); status 1 comes with the exact
    // message, status 2 with an empty message, meaning the usage text must appear on standard
    // error.
    QTest::newRow("conversion error") << QStringList{"test", "--finAngle", "abc", "--out", "@OUT@"} << 1
                                      << "'abc' は整数ではありません\n";
    // The bar command accepts --finWidth, and its bad text gives a conversion error.
    QTest::newRow("fin box stops the bar") << QStringList{"bar", "--finWidth", "1.5", "--out", "@OUT@"} << 1
                                           << "'1.5' は整数ではありません\n";
    QTest::newRow("cannot create") << QStringList{"bar", "--out", "/nonexistent-folder/x.bmp"} << 1
                                   << "ファイル /nonexistent-folder/x.bmp を作成できません\n";
    QTest::newRow("named pipe nobody reads") << QStringList{"bar", "--out", "@PIPE@"} << 1
                                             << "ファイル @PIPE@ を作成できません\n";
    QTest::newRow("no picture named") << QStringList{"--out", "@OUT@"} << 2 << "";
    QTest::newRow("missing --out") << QStringList{"test"} << 2 << "";
    // An option of the test figure is a usage error for the bar.
    QTest::newRow("option of the other drawing") << QStringList{"bar", "--lineLength", "5", "--out", "@OUT@"} << 2
                                                 << "";
    QTest::newRow("value missing") << QStringList{"test", "--out", "@OUT@", "--finAngle"} << 2 << "";
    QTest::newRow("kind not an integer") << QStringList{"test", "--kind", "two", "--out", "@OUT@"} << 2 << "";
    // After an option the next word is its text, also when it reads like the help flag.
    QTest::newRow("--help as a box's text") << QStringList{"test", "--lineLength", "--help", "--out", "@OUT@"} << 1
                                            << "'--help' は整数ではありません\n";
    QTest::newRow("-h as a box's text") << QStringList{"bar", "--finWidth", "-h", "--out", "@OUT@"} << 1
                                        << "'-h' は整数ではありません\n";
    // Unlike a box's text, the kind must be an integer on the command line, so the help word there
    // gives the usage error.
    QTest::newRow("-h as the kind") << QStringList{"test", "--kind", "-h", "--out", "@OUT@"} << 2 << "";
    QTest::newRow("--help as the kind") << QStringList{"test", "--out", "@OUT@", "--kind", "--help"} << 2 << "";
    QTest::newRow("format jpg") << QStringList{"test", "--format", "jpg", "--out", "@OUT@"} << 2 << "";
    QTest::newRow("format empty") << QStringList{"bar", "--out", "@OUT@", "--format", ""} << 2 << "";
    QTest::newRow("format with a space") << QStringList{"bar", "--format", "png ", "--out", "@OUT@"} << 2 << "";
    QTest::newRow("format missing its value") << QStringList{"bar", "--out", "@OUT@", "--format"} << 2 << "";
    // A usage error wins over a conversion error, with exit 2.
    QTest::newRow("bad format beats a bad text") << QStringList{"test", "--finAngle", "x", "--format", "gif",
                                                                "--out", "@OUT@"}
                                                 << 2 << "";
    QTest::newRow("PNG: cannot create") << QStringList{"test", "--out", "/nonexistent-folder/x.png"} << 1
                                        << "ファイル /nonexistent-folder/x.png を作成できません\n";
    QTest::newRow("PNG: named pipe nobody reads") << QStringList{"bar", "--format", "png", "--out", "@PIPE@"} << 1
                                                  << "ファイル @PIPE@ を作成できません\n";
    // Writing to /dev/full fails after the file opens, giving a different message from the one for
    // a file that cannot be created.
    QTest::newRow("PNG: a full disk") << QStringList{"test", "--format", "png", "--out", "/dev/full"} << 1
                                      << "ストリームへの書き込みエラー\n";
    // With a .png name the conversion error must still leave no file, which errors() checks under
    // out + ".png".
    QTest::newRow("PNG: conversion error") << QStringList{"bar", "--frameWidth", "", "--out", "@OUT@.png"} << 1
                                           << "'' は整数ではありません\n";
}

void TestRenderCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString out = dir.filePath("error.bmp");
    // Earlier rows may have left these files; removing them makes the existence checks below speak
    // for this row only.
    QFile::remove(out);
    const QString pipePath = dir.filePath("pipe");
    QFile::remove(pipePath);
    // A pipe is made only for rows that name @PIPE@.
    std::optional<UnreadPipe> pipe;
    if (args.contains("@PIPE@")) {
        pipe.emplace(pipePath.toStdString());
        QVERIFY(pipe->created());
        // The expected message names the real pipe path.
        message.replace("@PIPE@", pipePath);
    }
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(QString(a).replace("@OUT@", out).replace("@PIPE@", pipePath).toStdString());
    std::ostringstream stdOut, stdErr;
    QCOMPARE(runRenderCommand(argv, stdOut, stdErr), status);
    // No row prints anything to standard output.
    QCOMPARE(stdOut.str(), std::string());
    if (!message.isEmpty())
        QCOMPARE(QString::fromStdString(stdErr.str()), message);
    else
        QVERIFY(stdErr.str().find("usage:") != std::string::npos);
    QVERIFY2(!QFile::exists(out), "no file may be written");
    // Rows naming @OUT@.png would write to this second name.
    QVERIFY2(!QFile::exists(out + ".png"), "no file may be written");
    if (pipe)
        QVERIFY2(!pipe->hadToRelease(), "the save waited for a reader of the pipe");
}

// The help flag in place of the first word or of an option: the usage, exit 0, no file.
void TestRenderCommand::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help alone") << QStringList{"--help"};
    QTest::newRow("-h alone") << QStringList{"-h"};
    // -h stands where an option name is expected, after a complete option.
    QTest::newRow("in place of an option") << QStringList{"test", "--lineLength", "5", "-h", "--out", "@OUT@"};
    // Help wins even after a first word that is itself a usage error.
    QTest::newRow("after a usage error") << QStringList{"nothing", "--help"};
}

void TestRenderCommand::help()
{
    QFETCH(QStringList, args);
    const QString out = dir.filePath("help.bmp");
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(QString(a).replace("@OUT@", out).toStdString());
    std::ostringstream stdOut, stdErr;
    QCOMPARE(runRenderCommand(argv, stdOut, stdErr), 0);
    // Help goes to standard output, whereas the usage text of an error goes to standard error.
    QVERIFY(stdOut.str().find("mullerlyer-render test") != std::string::npos);
    QVERIFY(stdOut.str().find("--format bmp or png") != std::string::npos);
    QCOMPARE(stdErr.str(), std::string());
    QVERIFY(!QFile::exists(out));
}

// A file may be called -h or --help: after --out the word is the path, taken from the
// current directory.
void TestRenderCommand::helpWordAsTheFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("-h") << "-h";
    QTest::newRow("--help") << "--help";
}

void TestRenderCommand::helpWordAsTheFileName()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    std::ostringstream stdOut, stdErr;
    const int status = runRenderCommand({"bar", "--out", name.toStdString()}, stdOut, stdErr);
    // The directory is restored before any QCOMPARE, which would return early on failure and leave
    // the process inside a folder removed at the end of this scope.
    QDir::setCurrent(previous);
    QCOMPARE(status, 0);
    QCOMPARE(stdOut.str(), std::string());
    TBitmap expected;
    drawComparisonBar(expected, StimulusBoxes{});
    // The relative name was resolved against the temporary folder.
    QVERIFY(readFile(folder.filePath(name).toStdString()) == encodeBmp(expected));
}

namespace {

std::vector<std::string> toArgs(const QStringList& args)
{
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    return argv;
}

// The chunk types of a PNG file in order, empty when the signature or a length is wrong.
QStringList pngChunks(const QByteArray& file)
{
    // The eight-byte PNG signature must open the file.
    if (!file.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    QStringList types;
    // Chunks start after the signature; each takes 4 length bytes, 4 type bytes, the data and a
    // 4-byte CRC, hence the step of 12 + length.
    qsizetype at = 8;
    // Stops when fewer than 12 bytes remain; the CRCs are not checked.
    while (at + 12 <= file.size()) {
        const auto* p = reinterpret_cast<const uchar*>(file.constData() + at);
        // The chunk length is stored big-endian.
        const quint32 length = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        types << QString::fromLatin1(file.mid(at + 4, 4));
        at += 12 + qsizetype(length);
    }
    // Ending anywhere but exactly at the end, from trailing bytes or a length running past the
    // file, gives an empty list.
    return at == file.size() ? types : QStringList{};
}

// Every pixel of the image against the picture, as 0xRRGGBB.
bool samePixels(const QImage& image, const TBitmap& picture, QString& where)
{
    // A size mismatch is reported as such before any pixel is read.
    if (image.size() != QSize(TBitmap::Width, TBitmap::Height)) {
        where = QString("size %1 x %2").arg(image.width()).arg(image.height());
        return false;
    }
    for (int y = 0; y < TBitmap::Height; ++y)
        for (int x = 0; x < TBitmap::Width; ++x) {
            const TColor c = picture.pixel(x, y); // 0x00BBGGRR
            // qRgb sets full alpha, as QImage::pixel reports for an image without an alpha
            // channel, so whole values can be compared.
            const QRgb expected = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            // Stops at the first differing pixel and describes it with both colours as six hex
            // digits, alpha masked off.
            if (image.pixel(x, y) != expected) {
                where = QString("pixel %1, %2: %3 instead of %4")
                            .arg(x).arg(y).arg(image.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                            .arg(expected & 0xFFFFFF, 6, 16, QChar('0'));
                return false;
            }
        }
    return true;
}

} // namespace

// The PNG file decodes to exactly the pixels of the BMP file and of the drawing, for each
// figure kind and the bar; it is 8-bit RGB and carries nothing that would change a colour
// or the size in a reader (no gamma, colour profile, sRGB or resolution chunk).
void TestRenderCommand::pngHoldsThePicturesPixels_data()
{
    QTest::addColumn<QStringList>("args");
    // Kinds 0 to 3, then a kind with greys and wide lines, a kind out of range and two bars.
    for (int kind = 0; kind <= 3; ++kind)
        QTest::newRow(qPrintable(QString("kind %1").arg(kind))) << QStringList{"test", "--kind", QString::number(kind)};
    QTest::newRow("kind 2, greys and wide lines")
        << QStringList{"test", "--kind", "2", "--frameGray", "64", "--fillGray", "200", "--finGray", "128",
                       "--lineWidth", "9", "--frameWidth", "2", "--finWidth", "3"};
    QTest::newRow("kind 7: white") << QStringList{"test", "--kind", "7"};
    QTest::newRow("bar") << QStringList{"bar"};
    QTest::newRow("bar, tall and grey") << QStringList{"bar", "--compLength", "333", "--compHeight", "40",
                                                       "--fillGray", "17", "--frameGray", "250"};
}

void TestRenderCommand::pngHoldsThePicturesPixels()
{
    QFETCH(QStringList, args);
    const QString bmpPath = dir.filePath("same.bmp");
    const QString pngPath = dir.filePath("same.png");
    std::ostringstream stdOut, stdErr;
    // The same arguments run twice, the format chosen by the file name's ending.
    QCOMPARE(runRenderCommand(toArgs(args + QStringList{"--out", bmpPath}), stdOut, stdErr), 0);
    QCOMPARE(runRenderCommand(toArgs(args + QStringList{"--out", pngPath}), stdOut, stdErr), 0);
    QCOMPARE(stdErr.str(), std::string());

    QFile pngFile(pngPath);
    QVERIFY(pngFile.open(QIODevice::ReadOnly));
    const QByteArray png = pngFile.readAll();
    // Exactly IHDR, IDAT and IEND in that order; any extra chunk fails the check.
    QCOMPARE(pngChunks(png), (QStringList{"IHDR", "IDAT", "IEND"}));
    // IHDR: 400 × 400, bit depth 8, colour type 2 (RGB), deflate, no filter method, no interlace.
    QCOMPARE(png.mid(16, 13), QByteArray::fromHex("0000019000000190" "0802000000"));

    const std::vector<std::uint8_t> bmp = readFile(bmpPath.toStdString());
    // The BMP file must have the full expected size before its rows are read.
    QCOMPARE(bmp.size(), BmpFileSize);
    // The BMP's pixels read straight from its bytes: rows bottom-up, blue, green, red.
    TBitmap fromBmpBytes;
    // Pixel rows start after the 54-byte BMP headers; picture row y is file row Height − 1 − y.
    for (int y = 0; y < TBitmap::Height; ++y)
        std::copy_n(bmp.data() + 54 + (TBitmap::Height - 1 - y) * TBitmap::RowBytes, TBitmap::RowBytes,
                    fromBmpBytes.rowForWriting(y));
    // Rows written through rowForWriting are marked as written over the whole picture.
    fromBmpBytes.markWritten({0, 0, TBitmap::Width, TBitmap::Height});
    // Re-encoding the copied rows must give the same file, which confirms the offsets and row
    // order used above.
    QVERIFY(encodeBmp(fromBmpBytes) == bmp);

    const QImage fromPng = QImage::fromData(png, "PNG");
    QVERIFY(!fromPng.isNull());
    QVERIFY(!fromPng.hasAlphaChannel());
    QString where;
    // The PNG's pixels are checked against the BMP's bytes, not against a fresh drawing.
    QVERIFY2(samePixels(fromPng, fromBmpBytes, where), qPrintable(where));
    // Qt's own BMP reader sees the same picture.
    QCOMPARE(fromPng.convertToFormat(QImage::Format_RGB32), QImage(bmpPath, "BMP").convertToFormat(QImage::Format_RGB32));
}

// The format by --format (which wins) or by the name's ending, .png in any case; BMP
// otherwise, byte for byte the BMP of the drawing.
void TestRenderCommand::formatChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format"); // empty: no --format
    QTest::addColumn<bool>("png");
    QTest::newRow(".png") << "a.png" << "" << true;
    QTest::newRow(".PNG") << "b.PNG" << "" << true;
    QTest::newRow(".Png") << "c.Png" << "" << true;
    QTest::newRow("only .png") << ".png" << "" << true;
    QTest::newRow(".bmp") << "d.bmp" << "" << false;
    QTest::newRow("no extension") << "e" << "" << false;
    QTest::newRow("png without a dot") << "fpng" << "" << false;
    QTest::newRow(".png inside the name") << "g.png.bmp" << "" << false;
    QTest::newRow(".jpg") << "h.jpg" << "" << false;
    QTest::newRow("--format png on .bmp") << "i.bmp" << "png" << true;
    QTest::newRow("--format bmp on .png") << "j.png" << "bmp" << false;
    QTest::newRow("--format BMP on .PNG") << "k.PNG" << "BMP" << false;
    QTest::newRow("--format Png, no extension") << "l" << "Png" << true;
}

void TestRenderCommand::formatChoice()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, png);
    const QString path = dir.filePath(name);
    // --format, when given, is appended after --out.
    QStringList args{"test", "--kind", "1", "--out", path};
    if (!format.isEmpty())
        args << "--format" << format;
    std::ostringstream stdOut, stdErr;
    QCOMPARE(runRenderCommand(toArgs(args), stdOut, stdErr), 0);
    QCOMPARE(stdErr.str(), std::string());
    TBitmap expected, other;
    // Kind 1 at the defaults, the same drawing the command made.
    drawTestFigure(expected, other, StimulusBoxes{}, 1);
    const std::vector<std::uint8_t> written = readFile(path.toStdString());
    if (png) {
        // A PNG must equal encodePng's bytes and also decode to the drawing's pixels.
        QVERIFY(written == encodePng(expected));
        QString where;
        const QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(written.data()),
                                                         qsizetype(written.size())), "PNG");
        QVERIFY2(samePixels(image, expected, where), qPrintable(where));
    } else {
        QVERIFY(written == encodeBmp(expected));
    }
}

// The guide shows each figure kind at the defaults as the renderer draws it
// (mullerlyer-render test --kind N --out docs/kind-N.png); a change of the drawing shows here.
void TestRenderCommand::guidePictures_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind <= 3; ++kind)
        QTest::newRow(qPrintable(QString("docs/kind-%1.png").arg(kind))) << kind;
}

void TestRenderCommand::guidePictures()
{
    QFETCH(int, kind);
    // MULLERLYER_DOCS_DIR comes from the build; the file must exist and decode.
    const QImage image(QString(MULLERLYER_DOCS_DIR "/kind-%1.png").arg(kind), "PNG");
    QVERIFY(!image.isNull());
    TBitmap expected, other;
    drawTestFigure(expected, other, StimulusBoxes{}, kind);
    QString where;
    // Any change to the default drawing of a kind shows up here as a pixel mismatch until the
    // guide picture is rendered again.
    QVERIFY2(samePixels(image, expected, where), qPrintable(where));
}

QTEST_GUILESS_MAIN(TestRenderCommand)
#include "test_render_command.moc"
