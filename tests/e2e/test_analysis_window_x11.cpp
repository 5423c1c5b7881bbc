// The analysis window on a real X server, with real clicks and keys (xdotool): shown, updated
// and clicked, it never takes the keyboard from the experiment window, and its "保存…" button
// works with the mouse alone. Run on the shared X server (no window manager) and on one of
// its own under openbox.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "XInput.h"
#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/PlotView.h"
#include "analysiswindow/CountingAnalysis.h"

namespace {

// Counts the times a widget loses the keyboard and a window becomes the active one.
class FocusWatch : public QObject {
public:
    int focusOuts = 0;
    int activations = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        focusOuts += event->type() == QEvent::FocusOut;
        activations += event->type() == QEvent::WindowActivate;
        return false;
    }
};

QPoint screenCentre(QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

class TestAnalysisWindowX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shownAndUpdatedWithoutTheKeyboard();
    void clickedWithoutTheKeyboard();
    void saveButtonByTheMouse();

private:
    // Keys typed on the X server reach the experiment window's text box.
    void keysReachTheExperiment(const QString& text);
    void showAnalysis(AnalysisWindow& w);

    std::unique_ptr<QWidget> main_;
    QLineEdit* box_ = nullptr;
    FocusWatch boxWatch_;
    FocusWatch analysisWatch_;
    QTemporaryDir dir_;
};

void TestAnalysisWindowX11::initTestCase()
{
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qInfo("window manager: %s", XInput::windowManagerRunning() ? "yes" : "none");
}

void TestAnalysisWindowX11::init()
{
    main_ = std::make_unique<QWidget>();
    main_->setWindowTitle(QStringLiteral("experiment"));
    main_->setGeometry(20, 40, 320, 120);
    box_ = new QLineEdit(main_.get());
    box_->setGeometry(10, 10, 300, 30);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    XInput::activate(main_->winId());
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    box_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box_);
    boxWatch_.focusOuts = 0;
    box_->installEventFilter(&boxWatch_);
}

void TestAnalysisWindowX11::cleanup()
{
    box_->removeEventFilter(&boxWatch_);
    main_.reset();
}

void TestAnalysisWindowX11::keysReachTheExperiment(const QString& text)
{
    box_->clear();
    XInput::type(text);
    QTRY_COMPARE(box_->text(), text);
    QCOMPARE(XInput::focusedWindow(), qulonglong(main_->winId()));
    QCOMPARE(QApplication::activeWindow(), main_.get());
    QCOMPARE(boxWatch_.focusOuts, 0);
}

void TestAnalysisWindowX11::showAnalysis(AnalysisWindow& w)
{
    analysisWatch_.activations = 0;
    w.installEventFilter(&analysisWatch_);
    w.setGeometry(400, 40, 800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int trial = 0; trial < 22; ++trial)
        w.appendJudgment(judgmentOf(trial % 2, trial));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(22));
    QTest::qWait(200); // time for a window manager to have its say
}

void TestAnalysisWindowX11::shownAndUpdatedWithoutTheKeyboard()
{
    AnalysisWindow w(countingAnalysis);
    showAnalysis(w);
    QCOMPARE(analysisWatch_.activations, 0);
    keysReachTheExperiment(QStringLiteral("82"));
}

void TestAnalysisWindowX11::clickedWithoutTheKeyboard()
{
    AnalysisWindow w(countingAnalysis);
    showAnalysis(w);
    // On the table, on the plot and on the window's frame (its title bar under openbox).
    XInput::click(screenCentre(w.table()->viewport()));
    XInput::click(screenCentre(w.plot()));
    XInput::click(w.mapToGlobal(QPoint(w.width() / 2, -8)));
    QTest::qWait(300);
    QCOMPARE(analysisWatch_.activations, 0);
    keysReachTheExperiment(QStringLiteral("28"));
    // The analysis follows the run all the same.
    w.appendJudgment(judgmentOf(0, 30));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(23));
}

void TestAnalysisWindowX11::saveButtonByTheMouse()
{
    AnalysisWindow w(countingAnalysis);
    showAnalysis(w);
    XInput::click(screenCentre(w.saveButton()));
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = w.findChild<QFileDialog*>()) && dialog->isVisible());

    // The dialog takes the keyboard for the name; then it goes back to the experiment.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QString path = dir_.filePath(QStringLiteral("by-mouse"));
    XInput::key(QStringLiteral("ctrl+a"));
    XInput::type(path);
    XInput::key(QStringLiteral("Return"));
    QTRY_VERIFY(QFile::exists(path + ".png"));
    QVERIFY(QFile::exists(path + ".csv"));
    QTRY_COMPARE(QApplication::activeWindow(), main_.get());
    boxWatch_.focusOuts = 0; // the dialog had it, as it should
    keysReachTheExperiment(QStringLiteral("8"));
}

QTEST_MAIN(TestAnalysisWindowX11)
#include "test_analysis_window_x11.moc"
