// The real error box, not a recorder: its message shown as plain text exactly as the error
// gives it, its size against the screen with OK always on it, and no second box from a held
// spin arrow whose step failed.
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"

namespace {

// What a test reads off an open box.
struct SeenBox {
    QString title;
    QString text;
    bool plainViewer = false;  // the message sits in a viewer that knows no markup
    bool anyFormatting = false; // some part of it bold, italic or otherwise not plain
    QRect frame;                // the box, on the screen
    QRect area;                 // the screen's available area
    QRect ok;                   // the OK button, on the screen
    bool okVisible = false;
    bool okFocused = false;
    int scrollRange = 0;        // how far the message scrolls
    bool fixedSize = false;     // its least and greatest size are the size it has
    bool minMaxButtons = false; // it asks for a minimise or a maximise button
    bool dialogOfWindow = false; // a dialog owned by the window it came from
};

QDialog* openErrorBox()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return box && box->objectName() == "errorBox" ? box : nullptr;
}

SeenBox read(QDialog* box)
{
    SeenBox seen;
    seen.title = box->windowTitle();
    auto* view = box->findChild<QPlainTextEdit*>("errorMessage");
    seen.plainViewer = view != nullptr;
    if (view) {
        seen.text = view->toPlainText();
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.fontWeight() > QFont::Normal || format.fontItalic() || format.fontUnderline() ||
                    format.isAnchor())
                    seen.anyFormatting = true;
            }
        seen.scrollRange = view->verticalScrollBar()->maximum();
    }
    seen.frame = box->frameGeometry();
    seen.fixedSize = box->minimumSize() == box->size() && box->maximumSize() == box->size();
    seen.minMaxButtons = box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    seen.dialogOfWindow = box->windowType() == Qt::Dialog && box->parentWidget() &&
                          box->parentWidget()->objectName() == "Form1";
    seen.area = box->screen()->availableGeometry();
    auto* ok = box->findChild<QPushButton*>();
    if (ok) {
        seen.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.okVisible = ok->isVisible() && !ok->visibleRegion().isEmpty();
        seen.okFocused = ok->hasFocus();
    }
    return seen;
}

// Runs an action that opens error boxes; each box is read and then dismissed with OK.
// Returns what the boxes showed and the most boxes open at one time.
QList<SeenBox> boxesOf(const std::function<void()>& action, int* mostOpen = nullptr)
{
    QList<SeenBox> seen;
    int most = 0;
    QTimer poll;
    poll.setInterval(20);
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QDialog* box = openErrorBox();
        if (!box)
            return;
        // The box takes the focus once it is the active window, which a busy machine may
        // make it only a few ticks after it opens; a second is plenty.
        if (!box->isActiveWindow() && ++waited < 50)
            return;
        waited = 0;
        int open = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            open += top->isVisible() && top->objectName() == "errorBox";
        most = std::max(most, open);
        seen << read(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    action();
    poll.stop();
    if (mostOpen)
        *mostOpen = most;
    return seen;
}

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // A text that looks like markup is shown as typed, in the conversion message and in the
    // file message alike.
    void messageIsPlainText_data()
    {
        QTest::addColumn<QString>("box"); // Edit1: Next trial fails; Edit3: the save fails
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("bold tags") << "Edit1" << "<b>7</b>" << "'<b>7</b>' は整数ではありません.";
        QTest::newRow("entity") << "Edit1" << "a&lt;b" << "'a&lt;b' は整数ではありません.";
        QTest::newRow("open italic") << "Edit1" << "<i>x" << "'<i>x' は整数ではありません.";
        QTest::newRow("link") << "Edit1" << "<a href='x'>1</a>" << "'<a href='x'>1</a>' は整数ではありません.";
        QTest::newRow("path with tags") << "Edit3" << "/nonexistent-folder/<b>p</b>.bmp"
                                        << "ファイル /nonexistent-folder/<b>p</b>.bmp を作成できません.";
    }
    void messageIsPlainText()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto w = openForm();
        (box == "Edit1" ? w->Edit1 : w->Edit3)->setText(typed);
        const QList<SeenBox> seen = boxesOf([&] {
            if (box == "Edit1")
                QTest::mouseClick(w->RadioGroup1->item(fkOutward), Qt::LeftButton);
            else
                QTest::mouseClick(w->Button3, Qt::LeftButton);
        });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, applicationTitle());
        QVERIFY(seen[0].plainViewer);
        QCOMPARE(seen[0].text, message);
        QVERIFY2(!seen[0].anyFormatting, "no part of the message is formatted");
        QVERIFY(seen[0].okFocused);
    }

    // However long the message, the box stays inside the screen's available area with OK on
    // the screen, and the whole message is there to scroll through.
    void fitsTheScreen_data()
    {
        QTest::addColumn<QString>("typed"); // into Edit1, then Next trial
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("short") << "abc" << false;
        QTest::newRow("32767 wrappable characters") << QString(32767, QChar(0x5927)) << true;
        QTest::newRow("5000 words") << QString("word ").repeated(5000) << true;
        QTest::newRow("20000 characters without a break") << QString(20000, 'a') << true;
    }
    void fitsTheScreen()
    {
        QFETCH(QString, typed);
        QFETCH(bool, scrolls);
        auto w = openForm();
        w->Edit1->setMaxLength(std::max<int>(w->Edit1->maxLength(), int(typed.size())));
        w->Edit1->setText(typed);
        const QList<SeenBox> seen =
            boxesOf([&] { QTest::mouseClick(w->RadioGroup1->item(fkOutward), Qt::LeftButton); });
        QCOMPARE(seen.size(), 1);
        const SeenBox& box = seen[0];
        QCOMPARE(box.text, "'" + typed + "' は整数ではありません.");
        QVERIFY2(box.area.contains(box.frame), qPrintable(QString("box %1x%2 at %3,%4 on %5x%6")
                                                              .arg(box.frame.width()).arg(box.frame.height())
                                                              .arg(box.frame.x()).arg(box.frame.y())
                                                              .arg(box.area.width()).arg(box.area.height())));
        QVERIFY(box.okVisible);
        QVERIFY(box.area.contains(box.ok));
        QVERIFY(box.frame.contains(box.ok));
        QCOMPARE(box.scrollRange > 0, scrolls);
        QVERIFY2(box.fixedSize, "the box can be resized");
        QVERIFY2(!box.minMaxButtons, "the box asks for a minimise or maximise button");
        QVERIFY(box.dialogOfWindow);
    }

    // Minimised or made full-screen all the same (a window manager may offer both on any
    // dialog), the box comes back at its own size at once, and OK still dismisses it.
    void boxComesBackFromAWindowManagersState_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimised") << Qt::WindowMinimized;
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void boxComesBackFromAWindowManagersState()
    {
        QFETCH(Qt::WindowState, state);
        auto w = openForm();
        bool changed = false;
        bool back = false;
        QSize before;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QDialog* box = openErrorBox();
            if (!box || !box->isActiveWindow())
                return;
            if (!changed) {
                before = box->size();
                box->setWindowState(state);
                changed = true;
            } else if (box->windowState() == Qt::WindowNoState && box->isVisible()) {
                back = box->size() == before;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        poll.start();
        QTimer giveUp; // should the box stay away, the test ends all the same
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] {
            if (QDialog* box = openErrorBox())
                box->reject();
        });
        giveUp.start(10000);
        showErrorMessage("abc");
        poll.stop();
        QVERIFY(changed);
        QVERIFY2(back, "the box did not come back at its own size");
    }

    // A message of a million characters: the box still fits, and appears without measuring
    // every line first.
    void millionCharacters()
    {
        auto w = openForm();
        const std::string text(1000000, 'a');
        const QList<SeenBox> seen = boxesOf([&] { showErrorMessage(text); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text.size(), qsizetype(1000001));
        QVERIFY(seen[0].area.contains(seen[0].frame));
        QVERIFY(seen[0].okVisible);
        QVERIFY(seen[0].scrollRange > 0);
    }

    // Held down, a spin arrow repeats its step. A step that fails opens one box and lets the
    // arrow go: no box opens inside it, and the mouse button released afterwards steps no
    // more. The window then works as before.
    void heldSpinArrowOpensOneBox()
    {
        auto w = openForm();
        w->Edit11->setText("abc"); // the fin angle, read by the comparison drawing
        QToolButton* arrow = w->SpinEdit1->upButton();
        arrow->setAutoRepeatDelay(1);
        arrow->setAutoRepeatInterval(1);
        const QString before = w->SpinEdit1->Text();
        int mostOpen = 0;
        const QList<SeenBox> seen = boxesOf(
            [&] {
                QTest::mousePress(arrow, Qt::LeftButton);
                QTest::qWait(200); // the arrow would repeat every millisecond
                QTest::mouseRelease(arrow, Qt::LeftButton);
                QTest::qWait(100);
                arrow->setDown(false); // should the arrow still repeat, end it here
            },
            &mostOpen);
        QCOMPARE(mostOpen, 1);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QString("'abc' は整数ではありません."));
        QCOMPARE(w->SpinEdit1->Text(), QString::number(before.toInt() + 1)); // the one step, kept

        w->Edit11->setText("30");
        const QList<SeenBox> none = boxesOf([&] { QTest::mouseClick(arrow, Qt::LeftButton); });
        QVERIFY(none.isEmpty());
        QCOMPARE(w->SpinEdit1->Text(), QString::number(before.toInt() + 2));
        QCOMPARE(drawnWidth(w->Image2), before.toInt() + 2);
    }
};

QTEST_MAIN(TestErrorBox)
#include "test_error_box.moc"
