// Saving the test picture from the window: the path typed into its box, the save button
// clicked, the file compared with what the drawing makes, the focus afterwards, and the
// error box when the file cannot be written. Each test runs in a fresh folder that is also
// the current directory, so relative paths land there.
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"
#include "series/Random.h"
#include "stimulus/BmpExport.h"
#include "stimulus/TestFigure.h"
#include "tests/FileTestSupport.h"

namespace {

// What stands at the path before a save.
enum class Before { Nothing, File, ReadOnlyFile, Folder, UnreadPipe };

// The file the drawing makes of the default boxes in the given figure kind.
std::vector<std::uint8_t> figureFile(std::int32_t kind)
{
    TBitmap test, comparison;
    drawTestFigure(test, comparison, StimulusBoxes{}, kind);
    return encodeBmp(test);
}

std::vector<std::uint8_t> fileAt(const QString& path)
{
    return readFile(QFile::encodeName(path).toStdString());
}

// Everything under a folder: each file's relative path with its bytes, each folder's with a
// trailing slash and no bytes.
std::map<QString, std::vector<std::uint8_t>> contentsOf(const QString& folder)
{
    std::map<QString, std::vector<std::uint8_t>> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir())
            contents[relative + '/'];
        else if (!it.fileInfo().isFile()) // a named pipe: its name only, never read
            contents[relative + '|'];
        else
            contents[relative] = fileAt(path);
    }
    return contents;
}

QStringList namesIn(const std::map<QString, std::vector<std::uint8_t>>& contents)
{
    QStringList names;
    for (const auto& entry : contents)
        names << entry.first;
    return names;
}

// Replaces the text of a box as the experimenter does: a click into it, Ctrl+A, then the new
// text typed (a name in Japanese comes through the input method) or Delete for none.
void typeInto(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        press(Qt::Key_Delete);
    } else if (text.contains(QChar(0))) { // no key types a NUL character; a paste brings it in
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    } else if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(QApplication::focusWidget(), text);
    } else {
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &typed);
    }
}

void clickSave(Form1Window& w)
{
    QTest::mouseClick(w.Button3, Qt::LeftButton);
}

// Start, then Stop: Next trial is enabled and the test figure is unchanged.
void startAndStop(Form1Window& w)
{
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QTest::mouseClick(w.Button5, Qt::LeftButton);
}

} // namespace

class TestSaveWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY2(folder_->isValid(), qPrintable(folder_->errorString()));
        previousDirectory_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(previousDirectory_);
        folder_.reset();
    }

    // Right after start-up Next trial is disabled: the file holds the default figure under
    // exactly the name typed, and the focus stays on the save button that was clicked.
    // A path starting with "@" is typed as the absolute path of the test's folder.
    void saveRightAfterStartUp_data()
    {
        QTest::addColumn<QString>("typed"); // null: the box's text left as it is
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("untouched default text") << QString() << R"(c:\stimulus.bmp)";
        QTest::newRow("name without extension") << "stimulus" << "stimulus";
        QTest::newRow("spaces kept") << " figure .bmp " << " figure .bmp ";
        QTest::newRow("relative path into a folder") << "pictures/figure.bmp" << "pictures/figure.bmp";
        QTest::newRow("absolute path") << "@/figure.bmp" << "figure.bmp";
        QTest::newRow("Japanese name") << "テスト刺激.bmp" << "テスト刺激.bmp";
    }
    void saveRightAfterStartUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, savedAs);
        QVERIFY(QDir().mkdir("pictures"));
        ErrorRecorder errors;
        auto w = openForm();
        QCOMPARE(buttons(*w), QString("-S-"));
        if (!typed.isNull()) {
            typed.replace('@', folder_->path());
            typeInto(w->Edit3, typed);
            QCOMPARE(w->Edit3->text(), typed);
        }
        const QImage picture = snapshot(w->Image1);

        clickSave(*w);
        QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join('\n')));
        const auto contents = contentsOf(folder_->path());
        QStringList expectedNames{savedAs, "pictures/"};
        expectedNames.sort();
        QCOMPARE(namesIn(contents), expectedNames);
        const std::vector<std::uint8_t>& saved = contents.at(savedAs);
        QCOMPARE(saved.size(), BmpFileSize);
        QVERIFY2(saved == figureFile(fkInward), "the file holds the default figure as the drawing makes it");
        QCOMPARE(QApplication::focusWidget(), w->Button3);
        QCOMPARE(buttons(*w), QString("-S-"));
        QVERIFY2(snapshot(w->Image1) == picture, "saving leaves the picture as it was");
    }

    // After Stop the save moves the focus to Next trial. A second save to the same path,
    // after a new figure kind, replaces the file without a question; a longer file that
    // stood there first is cut to the picture's length.
    void saveAfterStopMovesFocusAndReplaces()
    {
        const QString path = folder_->filePath("stimulus.bmp");
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QVERIFY(earlier.write(QByteArray(BmpFileSize + 1000, 'x')) == qint64(BmpFileSize + 1000));
        }
        ErrorRecorder errors;
        auto w = openForm();
        typeInto(w->Edit3, path);
        startAndStop(*w);
        QCOMPARE(buttons(*w), QString("N--"));

        clickSave(*w);
        QVERIFY2(fileAt(path) == figureFile(fkInward), "the longer file is replaced by the figure alone");
        QCOMPARE(QApplication::focusWidget(), w->Button1);

        QTest::mouseClick(w->RadioGroup1->item(fkOutward), Qt::LeftButton); // Next trial
        startAndStop(*w);
        // This time by the keyboard: from the path box back to the save button, then Enter.
        QTest::mouseClick(w->Edit3, Qt::LeftButton);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w->Button3);
        press(Qt::Key_Return);
        QVERIFY2(fileAt(path) == figureFile(fkOutward), "the second save replaces the first");
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        QCOMPARE(namesIn(contentsOf(folder_->path())), QStringList("stimulus.bmp"));
        QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join('\n')));
    }

    // A save that fails shows the error box, leaves what stood at the path as it was and
    // the focus where it was, also when Next trial is enabled; the next save works.
    void saveFails_data()
    {
        // "@" stands for the test's folder, in the typed path and in the message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Before>("before");
        QTest::addColumn<bool>("nextTrialEnabled");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty path") << "" << Before::Nothing << false << "ファイル  を作成できません.";
        QTest::newRow("missing folder") << "@/missing/figure.bmp" << Before::Nothing << false
                                        << "ファイル @/missing/figure.bmp を作成できません.";
        QTest::newRow("a folder's path") << "@/pictures" << Before::Folder << false
                                         << "ファイル @/pictures を作成できません.";
        QTest::newRow("NUL inside the name") << QStringLiteral("@/cut%1short.bmp").arg(QChar(0)) << Before::Nothing
                                             << false
                                             << QStringLiteral("ファイル @/cut%1short.bmp を作成できません.").arg(QChar(0));
        QTest::newRow("read-only file") << "@/locked.bmp" << Before::ReadOnlyFile << false
                                        << "ファイル @/locked.bmp を作成できません.";
        QTest::newRow("read-only file, Next trial enabled")
            << "locked.bmp" << Before::ReadOnlyFile << true << "ファイル locked.bmp を作成できません.";
        QTest::newRow("named pipe nobody reads") << "@/pipe" << Before::UnreadPipe << false
                                                 << "ファイル @/pipe を作成できません.";
        QTest::newRow("full disk, Next trial enabled")
            << "/dev/full" << Before::Nothing << true
            << "ストリームへの書き込みエラー: ファイル /dev/full に書き込めません（ディスクに空きがありません）.";
    }
    void saveFails()
    {
        QFETCH(QString, typed);
        QFETCH(Before, before);
        QFETCH(bool, nextTrialEnabled);
        QFETCH(QString, message);
        if (typed == "/dev/full" && !QFileInfo::exists(typed))
            QSKIP("no /dev/full here");
        typed.replace('@', folder_->path());
        message.replace('@', folder_->path());
        const QString target = QDir(folder_->path()).absoluteFilePath(typed);
        if (before == Before::Folder)
            QVERIFY(QDir().mkdir(target));
        if (before == Before::File || before == Before::ReadOnlyFile) {
            QFile earlier(target);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QVERIFY(earlier.write("old") == 3);
        }
        if (before == Before::ReadOnlyFile)
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        std::optional<UnreadPipe> pipe;
        if (before == Before::UnreadPipe) {
            pipe.emplace(QFile::encodeName(target).toStdString());
            QVERIFY(pipe->created());
        }
        const auto contentsBefore = contentsOf(folder_->path());

        ErrorRecorder errors;
        auto w = openForm();
        if (nextTrialEnabled)
            startAndStop(*w);
        const QString shownButtons = buttons(*w);
        QCOMPARE(shownButtons, QString(nextTrialEnabled ? "N--" : "-S-"));
        typeInto(w->Edit3, typed);
        QCOMPARE(w->Edit3->text(), typed);
        const QImage picture = snapshot(w->Image1);

        clickSave(*w);
        if (pipe)
            QVERIFY2(!pipe->hadToRelease(), "the save waited for a reader of the pipe");
        QCOMPARE(errors.texts, QStringList(message));
        QCOMPARE(errors.titles, QStringList(applicationTitle()));
        QVERIFY2(contentsOf(folder_->path()) == contentsBefore, "nothing created, nothing overwritten");
        QCOMPARE(QApplication::focusWidget(), w->Button3);
        QCOMPARE(buttons(*w), shownButtons);
        QVERIFY(snapshot(w->Image1) == picture);

        // The window goes on working: the next save to a good path writes the picture.
        const QString good = folder_->filePath("after.bmp");
        typeInto(w->Edit3, good);
        clickSave(*w);
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(fileAt(good) == figureFile(fkInward), "the save after the failure writes the figure");
        QCOMPARE(QApplication::focusWidget(), nextTrialEnabled ? static_cast<QWidget*>(w->Button1) : w->Button3);
    }

    // A Next trial that stopped on a box whose text is not an integer: the save writes the
    // test picture as that Next trial left it. A bad figure box is read only by the test
    // drawing, which has cleared the picture by then; a bad fin box stops the comparison
    // drawing inside the write of the new length first, before the test picture is touched.
    void saveAfterNextTrialFailed_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leftWhite");
        QTest::newRow("line length not an integer") << "Edit1" << "abc" << true;
        QTest::newRow("fin brightness not an integer") << "Edit9" << "x" << false;
    }
    void saveAfterNextTrialFailed()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, leftWhite);
        ErrorRecorder errors;
        auto w = openForm();
        startAndStop(*w);
        QLineEdit* edit = box == "Edit1" ? w->Edit1 : w->Edit9;
        typeInto(edit, text);
        QCOMPARE(edit->text(), text);
        RandSeed = seedWhoseFirstLevel(*w, false);
        QTest::mouseClick(w->Button1, Qt::LeftButton); // Next trial
        QCOMPARE(errors.texts, QStringList("'" + text + "' は整数ではありません."));
        QCOMPARE(buttons(*w), QString("N--")); // Next trial stopped before its buttons

        typeInto(w->Edit3, "stimulus.bmp");
        clickSave(*w);
        QCOMPARE(errors.texts.size(), 1);
        const std::vector<std::uint8_t> saved = fileAt("stimulus.bmp");
        QVERIFY2(saved == encodeBmp(w->Image1->Picture()), "the file holds the picture as shown");
        const bool white = std::all_of(saved.begin() + 54, saved.end(), [](std::uint8_t b) { return b == 0xFF; });
        QCOMPARE(white, leftWhite);
        if (!leftWhite)
            QVERIFY2(saved == figureFile(fkInward), "the figure drawn before the failing Next trial");
        QCOMPARE(QApplication::focusWidget(), w->Button1);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString previousDirectory_;
};

QTEST_MAIN(TestSaveWindow)
#include "test_save_window.moc"
