// The plot as files: the PNG decodes at the size for its count of panels, the SVG is one
// well-formed document with a panel per condition, the name chooses the format, a file
// that cannot be created is an error, and a write that fails leaves the old file as it was.
#include <QtTest>

#include <QXmlStreamReader>

#include <sys/stat.h>
#include <unistd.h>

#include "AnalysisFixtures.h"
#include "FileTestSupport.h"
#include "PlotPixels.h"
#include "results/FileSizeLimit.h"
#include "plot/PlotFiles.h"
#include "plot/ResultText.h"
#include "plot/SvgPainter.h"
#include "plotqt/PlotPng.h"
#include "runtime/Exceptions.h"

namespace {

AnalysisResult conditionsWithObservers(int count)
{
    std::vector<ConditionResult> conditions;
    for (int i = 0; i < count; ++i)
        conditions.push_back(fittedCondition(i % 4, "P" + std::to_string(i + 1), 150 + i));
    return resultOf(conditions);
}

// Every piece of text in an SVG document, in document order, or an error message.
QString svgText(const std::vector<std::uint8_t>& bytes, QString* error)
{
    QXmlStreamReader reader(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    QString text;
    bool root = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && root) {
            root = false;
            if (reader.name() != QLatin1String("svg"))
                *error = "the root element is " + reader.name().toString();
        }
        // The description says what is plotted; only the drawing's own text counts.
        if (reader.isStartElement() && (reader.name() == QLatin1String("title") || reader.name() == QLatin1String("desc")))
            reader.skipCurrentElement();
        else if (reader.isCharacters() && !reader.isWhitespace())
            text += reader.text();
    }
    if (reader.hasError())
        *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return text;
}

} // namespace

class TestPlotFiles : public QObject {
    Q_OBJECT
private slots:
    void pngDecodesAtItsSize_data();
    void pngDecodesAtItsSize();
    void svgHasAPanelPerCondition_data();
    void svgHasAPanelPerCondition();
    void svgFontsEndInAGenericFamily_data();
    void svgFontsEndInAGenericFamily();
    void svgNumbersArePlain_data();
    void svgNumbersArePlain();
    void svgTextIsEscapedAndMeasured();
    void nameChoosesTheFormat_data();
    void nameChoosesTheFormat();
    void fileThatCannotBeCreated();
    void longObserverNameLeavesTheValuesInSight();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void replacedThroughALinkKeepsTheLinkAndTheRights();

private:
    QTemporaryDir dir;
};

void TestPlotFiles::pngDecodesAtItsSize_data()
{
    QTest::addColumn<int>("conditions");
    QTest::addColumn<QSize>("size");
    QTest::newRow("no judgments yet") << 0 << QSize(480, 360);
    QTest::newRow("one") << 1 << QSize(480, 388);
    QTest::newRow("four kinds, 2 × 2") << 4 << QSize(960, 748);
    QTest::newRow("five, 3 × 2") << 5 << QSize(1440, 748);
    QTest::newRow("sixteen, 4 × 4") << 16 << QSize(1920, 1468);
    QTest::newRow("seventeen, smaller panels 5 × 4") << 17 << QSize(1800, 1108);
}

void TestPlotFiles::pngDecodesAtItsSize()
{
    QFETCH(int, conditions);
    QFETCH(QSize, size);
    const PlotSize expected{size.width(), size.height()};
    QCOMPARE(plotImageSize(conditions), expected);
    const QImage image = renderPng(conditionsWithObservers(conditions));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    // Drawn, not blank: the first panel's frame and text.
    QVERIFY(countColour(image, image.rect(), PlotColour{255, 255, 255}) < image.width() * image.height());
}

void TestPlotFiles::svgHasAPanelPerCondition_data()
{
    QTest::addColumn<int>("conditions");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("seventeen") << 17;
}

void TestPlotFiles::svgHasAPanelPerCondition()
{
    QFETCH(int, conditions);
    const AnalysisResult result = conditionsWithObservers(conditions);
    QString error;
    const QString text = svgText(encodePlotSvg(result), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QCOMPARE(text.count(QStringLiteral("比較刺激の長さ（px）")), conditions);
    for (const ConditionResult& c : result.conditions) {
        // Each title once; the space after it keeps "P1" from being found in "P11".
        const QString title = QString::fromStdString(conditionTitle(c.key)) + QStringLiteral("　");
        QCOMPARE(text.count(title), 1);
        QCOMPARE(text.count(QString::fromStdString(pseSummary(c))), 1);
    }
    QCOMPARE(text.count(QStringLiteral("まだ判断がありません")), conditions == 0 ? 1 : 0);
}

// A viewer without the IPA font still shows a sans-serif face: every font-family list ends
// in the generic family, whichever fonts the style names.
void TestPlotFiles::svgFontsEndInAGenericFamily_data()
{
    QTest::addColumn<QStringList>("families");
    QStringList defaults;
    for (const std::string& family : defaultPlotFontFamilies())
        defaults << QString::fromStdString(family);
    QTest::newRow("the default") << defaults;
    QTest::newRow("a font of two words") << QStringList{"Noto Sans CJK JP"};
    QTest::newRow("already generic") << QStringList{"sans-serif"};
}

void TestPlotFiles::svgFontsEndInAGenericFamily()
{
    QFETCH(QStringList, families);
    PlotStyle style;
    style.fontFamilies.clear();
    for (const QString& family : families)
        style.fontFamilies.push_back(family.toStdString());
    const std::vector<std::uint8_t> bytes = encodePlotSvg(conditionsWithObservers(2), style);
    QXmlStreamReader reader(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    int fonts = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || !reader.attributes().hasAttribute("font-family"))
            continue;
        ++fonts;
        const QStringList list = reader.attributes().value("font-family").toString().split(',');
        QCOMPARE(list.last().trimmed(), QString("sans-serif"));
        QCOMPARE(list.count("sans-serif") + list.count(" sans-serif"), 1);
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QVERIFY(fonts > 10);
}

// Numbers as every system writes them: at most two decimals, no trailing zeros, no "-0".
void TestPlotFiles::svgNumbersArePlain_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("a negative that rounds to zero") << -0.001 << "0";
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("one decimal") << 1.5 << "1.5";
    QTest::newRow("rounded to two") << 123.456 << "123.46";
    QTest::newRow("negative") << -7.25 << "-7.25";
    QTest::newRow("large") << 1e6 << "1000000";
}

void TestPlotFiles::svgNumbersArePlain()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(svgNumber(value)), text);
}

// Any text is kept whole as UTF-8 through XML's escapes, and measured from the font's table:
// ASCII by its widths, kanji a whole em.
void TestPlotFiles::svgTextIsEscapedAndMeasured()
{
    const std::string text = "a < b & \"c\" > 観察者 'd'";
    SvgPainter painter({100, 50}, "t & t", "d < d");
    painter.drawText({0, 0, 100, 20}, TextAlign::Left, text, PlotStyle().font(10), PlotColour{1, 2, 3});
    const std::string svg = painter.finish();
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QStringList texts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("text")) {
            QCOMPARE(reader.attributes().value("fill").toString(), QString("#010203"));
            texts << reader.readElementText();
        }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(texts, QStringList{QString::fromStdString(text)});

    SvgPainter measuring({1, 1}, "", "");
    const PlotFont font = PlotStyle().font(20);
    QCOMPARE(measuring.measure("観", font).width, 20.0);
    QCOMPARE(measuring.measure("AA", font).width, 2 * measuring.measure("A", font).width);
    QVERIFY(measuring.measure("i", font).width < measuring.measure("W", font).width);
}

void TestPlotFiles::nameChoosesTheFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("png") << "plot.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "plot.svg" << QByteArray("<?xml");
    QTest::newRow("SVG in capitals") << "PLOT.SVG" << QByteArray("<?xml");
    QTest::newRow("any other name") << "plot.dat" << QByteArray("\x89PNG");
}

void TestPlotFiles::nameChoosesTheFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    const std::string path = dir.filePath(name).toStdString();
    writePlot(conditionsWithObservers(2), path);
    const std::vector<std::uint8_t> bytes = readFile(path);
    QVERIFY(bytes.size() > 1000);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), start.size()), start);
}

void TestPlotFiles::fileThatCannotBeCreated()
{
    const std::string path = dir.filePath("no such folder/plot.png").toStdString();
    for (const auto write : {&writePlotPng, &writePlotSvg}) {
        try {
            write(conditionsWithObservers(1), path, PlotStyle{});
            QFAIL("no error");
        } catch (const EFCreateError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QString::fromStdString("ファイル " + path + " を作成できません"));
        }
    }
}

// A name too long for the title is cut short; the stimulus values after it stay whole.
void TestPlotFiles::longObserverNameLeavesTheValuesInSight()
{
    std::string name;
    for (int i = 0; i < 12; ++i)
        name += "とても長い観察者の名前";
    const AnalysisResult result = resultOf({fittedCondition(0, name, 160), fittedCondition(0, name, 165, -0.2, 170)});
    QString error;
    const QString text = svgText(encodePlotSvg(result), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::vector<StimulusValue> values = valuesThatDiffer(result.conditions);
    for (const ConditionResult& c : result.conditions)
        QVERIFY2(text.contains(QStringLiteral("…　") + QString::fromStdString(stimulusText(c.key, values))), qPrintable(text));
}

void TestPlotFiles::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "full.png";
    QTest::newRow("svg") << "full.svg";
}

// A disk that fills during the write (a file size limit fails the write as a full disk
// does): the message names the file and the reason, the old file keeps its bytes, and no
// temporary file is left beside it.
void TestPlotFiles::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const std::string path = folder.filePath(name).toStdString();
    {
        std::ofstream(path, std::ios::binary) << "old";
    }
    FileSizeLimit limit(500);
    QVERIFY(limit.ok());
    try {
        writePlot(conditionsWithObservers(2), path);
        QFAIL("no error");
    } catch (const EWriteError& e) {
        limit.lift();
        QCOMPARE(QString::fromStdString(e.Message()),
                 QString::fromStdString("ファイル " + path + " に書き込めません（ファイルが大きすぎます）"));
    }
    limit.lift();
    const std::vector<std::uint8_t> kept = readFile(path);
    QCOMPARE(std::string(kept.begin(), kept.end()), std::string("old"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{name});
}

// A plot saved through a symbolic link replaces the file it leads to; the link stays, and
// so do the old file's permissions.
void TestPlotFiles::replacedThroughALinkKeepsTheLinkAndTheRights()
{
    QTemporaryDir folder;
    const std::string real = folder.filePath("real.png").toStdString();
    const std::string link = folder.filePath("link.png").toStdString();
    {
        std::ofstream(real, std::ios::binary) << "old";
    }
    QCOMPARE(::chmod(real.c_str(), 0640), 0);
    QCOMPARE(::symlink(real.c_str(), link.c_str()), 0);
    writePlot(conditionsWithObservers(1), link);
    struct stat status {};
    QCOMPARE(::lstat(link.c_str(), &status), 0);
    QVERIFY(S_ISLNK(status.st_mode));
    QCOMPARE(::stat(real.c_str(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0640));
    QVERIFY(readFile(real).size() > 1000);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

QTEST_MAIN(TestPlotFiles)
#include "test_plot_files.moc"
