// The spin box: no limits, a text that is no integer reads as 0, a write runs the change
// handler inside itself only when the text changes (and passes its error on to the writer),
// the typing filter, pasting, the up and down keys and buttons; and in the window, every
// change of the comparison boxes redraws the bar.
#include <QClipboard>
#include <QToolButton>

#include "FormFixture.h"
#include "runtime/Exceptions.h"

namespace {

// A spin box on a shown window, counting its change events.
struct SpinFixture {
    QWidget window;
    TSpinEdit* spin = new TSpinEdit(&window);
    int changes = 0;

    SpinFixture()
    {
        spin->setGeometry(10, 10, 73, 29);
        window.resize(200, 60);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        spin->setFocus();
        spin->OnChange = [this] { ++changes; };
    }
    void setText(const QString& text)
    {
        spin->editor()->setText(text);
        changes = 0;
    }
};

} // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void readsTextsThatAreNoIntegerAsZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("afterUp");
        QTest::newRow("letters") << "abc" << 0 << "1";
        QTest::newRow("empty") << "" << 0 << "1";
        QTest::newRow("fraction") << "1.5" << 0 << "1";
        QTest::newRow("lone minus") << "-" << 0 << "1";
        QTest::newRow("hexadecimal") << "$1F" << 31 << "32";
        QTest::newRow("beyond any limit") << "-2000000" << -2000000 << "-1999999";
        QTest::newRow("largest wraps round") << "2147483647" << 2147483647 << "-2147483648";
    }
    void readsTextsThatAreNoIntegerAsZero()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, afterUp);
        SpinFixture f;
        f.setText(text);
        QCOMPARE(f.spin->Value(), value);
        QTest::mouseClick(f.spin->upButton(), Qt::LeftButton);
        QCOMPARE(f.spin->Text(), afterUp);
        QCOMPARE(f.changes, 1);
    }

    void writeChangesOnlyADifferentText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");
        QTest::newRow("same text") << "150" << 150 << "150" << 0;
        QTest::newRow("other value") << "150" << 151 << "151" << 1;
        QTest::newRow("same value, other text") << "0150" << 150 << "150" << 1;
        QTest::newRow("no clamping") << "1" << -5 << "-5" << 1;
    }
    void writeChangesOnlyADifferentText()
    {
        QFETCH(QString, before);
        QFETCH(int, value);
        QFETCH(QString, after);
        QFETCH(int, changes);
        SpinFixture f;
        f.setText(before);
        int textDuringChange = -1;
        f.spin->OnChange = [&] {
            ++f.changes;
            textDuringChange = f.spin->Value();
        };
        f.spin->setValue(value);
        QCOMPARE(f.spin->Text(), after);
        QCOMPARE(f.changes, changes);
        if (changes)
            QCOMPARE(textDuringChange, value); // the handler runs inside the write, on the new text
    }

    // The writer gets the handler's error; a change by the user shows it in the box instead.
    void errorOfTheChangeHandler()
    {
        ErrorRecorder errors;
        SpinFixture f;
        f.spin->OnChange = [] { throw EConvertError("'q' は整数ではありません"); };
        QVERIFY_THROWS_EXCEPTION(EConvertError, f.spin->setValue(7));
        QCOMPARE(f.spin->Text(), QString("7"));
        QVERIFY(errors.texts.isEmpty());

        press(Qt::Key_1);
        QCOMPARE(errors.texts, QStringList("'q' は整数ではありません."));
        press(Qt::Key_Up);
        QCOMPARE(errors.texts.size(), 2);
    }

    // Either arrow of either comparison box, held down while a fin box is not an integer:
    // the first step fails with one message and lets the arrow go, so it repeats no more,
    // and its release steps no more either. The box takes steps again at once.
    void heldArrowStopsAtAFailingStep_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("up");
        QTest::newRow("SpinEdit1 up") << 1 << true;
        QTest::newRow("SpinEdit1 down") << 1 << false;
        QTest::newRow("SpinEdit2 up") << 2 << true;
        QTest::newRow("SpinEdit2 down") << 2 << false;
    }
    void heldArrowStopsAtAFailingStep()
    {
        QFETCH(int, box);
        QFETCH(bool, up);
        ErrorRecorder errors;
        auto w = openForm();
        w->Edit9->setText("x");
        TSpinEdit* spin = box == 1 ? w->SpinEdit1 : w->SpinEdit2;
        QToolButton* arrow = up ? spin->upButton() : spin->downButton();
        arrow->setAutoRepeatDelay(1);
        arrow->setAutoRepeatInterval(1);
        const int before = spin->Value();
        QTest::mousePress(arrow, Qt::LeftButton);
        QTest::qWait(100); // the arrow would repeat every millisecond
        QCOMPARE(errors.texts, QStringList("'x' は整数ではありません."));
        QVERIFY(!arrow->isDown());
        QTest::mouseRelease(arrow, Qt::LeftButton);
        QCOMPARE(errors.texts.size(), 1);
        QCOMPARE(spin->Value(), before + (up ? 1 : -1));

        w->Edit9->setText("0");
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(spin->Value(), before + (up ? 2 : -2));
        QCOMPARE(errors.texts.size(), 1);
    }

    void typingFilter_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("digit") << Qt::Key_7 << "7" << true;
        QTest::newRow("keypad digit") << Qt::Key_8 << "8" << true;
        QTest::newRow("plus") << Qt::Key_Plus << "+" << true;
        QTest::newRow("minus") << Qt::Key_Minus << "-" << true;
        QTest::newRow("decimal separator") << Qt::Key_Period << "." << true;
        QTest::newRow("comma") << Qt::Key_Comma << "," << false;
        QTest::newRow("letter") << Qt::Key_A << "a" << false;
        QTest::newRow("blank") << Qt::Key_Space << " " << false;
        QTest::newRow("full-width digit") << Qt::Key_unknown << "１" << false;
        QTest::newRow("Enter") << Qt::Key_Return << "\r" << false;
    }
    void typingFilter()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        SpinFixture f;
        f.setText("1");
        f.spin->editor()->end(false);
        QTest::sendKeyEvent(QTest::Click, f.spin->editor(), key, text, Qt::NoModifier);
        QCOMPARE(f.spin->Text(), taken ? "1" + text : QString("1"));
        QCOMPARE(f.changes, taken ? 1 : 0);
    }

    void backspaceAndPasteAreTaken()
    {
        SpinFixture f;
        f.setText("12");
        f.spin->editor()->end(false);
        press(Qt::Key_Backspace);
        QCOMPARE(f.spin->Text(), QString("1"));
        if (!QGuiApplication::clipboard())
            QSKIP("no clipboard");
        QGuiApplication::clipboard()->setText("x y");
        if (QGuiApplication::clipboard()->text() != "x y")
            QSKIP("this platform keeps no clipboard");
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.spin->Text(), QString("1x y"));
        QCOMPARE(f.spin->Value(), 0);
    }

    void upAndDown_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::newRow("up key") << "5" << "key up" << "6";
        QTest::newRow("down key") << "5" << "key down" << "4";
        QTest::newRow("up button") << "5" << "button up" << "6";
        QTest::newRow("down button") << "5" << "button down" << "4";
        QTest::newRow("down from a text that is no integer") << "1.5" << "key down" << "-1";
        QTest::newRow("down past zero") << "0" << "button down" << "-1";
    }
    void upAndDown()
    {
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(QString, after);
        SpinFixture f;
        f.setText(before);
        if (how == "key up")
            press(Qt::Key_Up);
        else if (how == "key down")
            press(Qt::Key_Down);
        else
            QTest::mouseClick(how == "button up" ? f.spin->upButton() : f.spin->downButton(), Qt::LeftButton);
        QCOMPARE(f.spin->Text(), after);
        QCOMPARE(f.changes, 1);
        QCOMPARE(QApplication::focusWidget(), f.spin->editor());
    }

    // Leaving the box keeps whatever was typed.
    void textIsNeverCorrected()
    {
        SpinFixture f;
        auto* other = new QLineEdit(&f.window);
        other->show();
        f.setText("");
        press(Qt::Key_1);
        press(Qt::Key_Period);
        press(Qt::Key_5);
        other->setFocus();
        QCOMPARE(f.spin->Text(), QString("1.5"));
        QCOMPARE(f.spin->Value(), 0);
    }

    // In the window: typing, the keys and the buttons of either comparison box redraw the bar.
    void comparisonBoxesRedrawTheBar()
    {
        ErrorRecorder errors;
        auto w = openForm();
        QTest::mouseClick(w->SpinEdit1->editor(), Qt::LeftButton);
        w->SpinEdit1->editor()->selectAll();
        press(Qt::Key_9);
        QCOMPARE(drawnWidth(w->Image2), 9);
        press(Qt::Key_0);
        QCOMPARE(drawnWidth(w->Image2), 90);
        QTest::mouseClick(w->SpinEdit1->upButton(), Qt::LeftButton);
        QCOMPARE(drawnWidth(w->Image2), 91);

        QTest::mouseClick(w->SpinEdit2->editor(), Qt::LeftButton);
        const QImage thin = snapshot(w->Image2);
        press(Qt::Key_Up); // height 2
        QVERIFY(snapshot(w->Image2) != thin);
        paintBlack(w->Image2);
        press(Qt::Key_Backspace); // an empty text reads as 0: still a redraw
        QCOMPARE(drawnWidth(w->Image2), 91);
        QVERIFY(errors.texts.isEmpty());
        QCOMPARE(w->series().trialIndex(), 0);
    }
};

QTEST_MAIN(TestSpinEdit)
#include "test_spin_edit.moc"
