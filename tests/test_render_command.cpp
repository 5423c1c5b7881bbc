// mullerlyer-render: the picture it writes, its errors and its exit statuses.
#include <QtTest>

#include <optional>
#include <sstream>

#include "FileTestSupport.h"
#include "canvas/TBitmap.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"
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

private:
    QTemporaryDir dir;
};

void TestRenderCommand::writesTheDrawing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("fields"); // name=value pairs applied to the texts

    QTest::newRow("test defaults") << QStringList{"test"} << true << 0 << QStringList{};
    QTest::newRow("Brentano, wide") << QStringList{"test", "--kind", "3", "--lineWidth", "5", "--frameWidth", "3"}
                                    << true << 3 << QStringList{"lineWidth=5", "frameWidth=3"};
    QTest::newRow("negative text after an option")
        << QStringList{"test", "--kind", "2", "--pairGap", "-150", "--finAngle", " 45"} << true << 2
        << QStringList{"pairGap=-150", "finAngle= 45"};
    QTest::newRow("kind outside the range") << QStringList{"test", "--kind", "7"} << true << 7 << QStringList{};
    QTest::newRow("bar defaults") << QStringList{"bar"} << false << 0 << QStringList{};
    QTest::newRow("bar level and height") << QStringList{"bar", "--compLength", "200", "--compHeight", "9"} << false
                                          << 0 << QStringList{"compLength=200", "compHeight=9"};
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
    argv.insert(argv.end(), {"--out", out});
    std::ostringstream stdOut, stdErr;
    QCOMPARE(runRenderCommand(argv, stdOut, stdErr), 0);
    QCOMPARE(stdErr.str(), std::string());

    TBitmap expected, other;
    StimulusBoxes testTexts;
    StimulusBoxes barTexts;
    for (const QString& field : fields) {
        const QString name = field.section('=', 0, 0);
        const std::string value = field.section('=', 1).toStdString();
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
    QVERIFY(readFile(out) == encodeBmp(expected));
}

void TestRenderCommand::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("conversion error") << QStringList{"test", "--finAngle", "abc", "--out", "@OUT@"} << 1
                                      << "'abc' は整数ではありません\n";
    QTest::newRow("fin box stops the bar") << QStringList{"bar", "--finWidth", "1.5", "--out", "@OUT@"} << 1
                                           << "'1.5' は整数ではありません\n";
    QTest::newRow("cannot create") << QStringList{"bar", "--out", "/nonexistent-folder/x.bmp"} << 1
                                   << "ファイル /nonexistent-folder/x.bmp を作成できません\n";
    QTest::newRow("named pipe nobody reads") << QStringList{"bar", "--out", "@PIPE@"} << 1
                                             << "ファイル @PIPE@ を作成できません\n";
    QTest::newRow("no picture named") << QStringList{"--out", "@OUT@"} << 2 << "";
    QTest::newRow("missing --out") << QStringList{"test"} << 2 << "";
    QTest::newRow("option of the other drawing") << QStringList{"bar", "--lineLength", "5", "--out", "@OUT@"} << 2
                                                 << "";
    QTest::newRow("value missing") << QStringList{"test", "--out", "@OUT@", "--finAngle"} << 2 << "";
    QTest::newRow("kind not an integer") << QStringList{"test", "--kind", "two", "--out", "@OUT@"} << 2 << "";
    // After an option the next word is its text, also when it reads like the help flag.
    QTest::newRow("--help as a box's text") << QStringList{"test", "--lineLength", "--help", "--out", "@OUT@"} << 1
                                            << "'--help' は整数ではありません\n";
    QTest::newRow("-h as a box's text") << QStringList{"bar", "--finWidth", "-h", "--out", "@OUT@"} << 1
                                        << "'-h' は整数ではありません\n";
    QTest::newRow("-h as the kind") << QStringList{"test", "--kind", "-h", "--out", "@OUT@"} << 2 << "";
    QTest::newRow("--help as the kind") << QStringList{"test", "--out", "@OUT@", "--kind", "--help"} << 2 << "";
}

void TestRenderCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString out = dir.filePath("error.bmp");
    QFile::remove(out);
    const QString pipePath = dir.filePath("pipe");
    QFile::remove(pipePath);
    std::optional<UnreadPipe> pipe;
    if (args.contains("@PIPE@")) {
        pipe.emplace(pipePath.toStdString());
        QVERIFY(pipe->created());
        message.replace("@PIPE@", pipePath);
    }
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(QString(a).replace("@OUT@", out).replace("@PIPE@", pipePath).toStdString());
    std::ostringstream stdOut, stdErr;
    QCOMPARE(runRenderCommand(argv, stdOut, stdErr), status);
    QCOMPARE(stdOut.str(), std::string());
    if (!message.isEmpty())
        QCOMPARE(QString::fromStdString(stdErr.str()), message);
    else
        QVERIFY(stdErr.str().find("usage:") != std::string::npos);
    QVERIFY2(!QFile::exists(out), "no file may be written");
    if (pipe)
        QVERIFY2(!pipe->hadToRelease(), "the save waited for a reader of the pipe");
}

// The help flag in place of the first word or of an option: the usage, exit 0, no file.
void TestRenderCommand::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help alone") << QStringList{"--help"};
    QTest::newRow("-h alone") << QStringList{"-h"};
    QTest::newRow("in place of an option") << QStringList{"test", "--lineLength", "5", "-h", "--out", "@OUT@"};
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
    QVERIFY(stdOut.str().find("mullerlyer-render test") != std::string::npos);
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
    QDir::setCurrent(previous);
    QCOMPARE(status, 0);
    QCOMPARE(stdOut.str(), std::string());
    TBitmap expected;
    drawComparisonBar(expected, StimulusBoxes{});
    QVERIFY(readFile(folder.filePath(name).toStdString()) == encodeBmp(expected));
}

QTEST_GUILESS_MAIN(TestRenderCommand)
#include "test_render_command.moc"
