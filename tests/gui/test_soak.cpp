// Many series in a row from the keyboard alone, every one checked: each judgment under the
// level that was shown, every cell filled once, the buttons and focus after each step. And
// a few thousand random inputs (keys, clicks, texts, held spin arrows) with the real error
// boxes dismissed as they come. Meant to run under the sanitizers as well.
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <random>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"

namespace {

// Dismisses every error box as soon as it is open, in one of the ways a user would, and
// counts the boxes and the most of them open at one time.
class BoxDismisser {
public:
    explicit BoxDismisser(std::mt19937& random) : random_(random)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { dismiss(); });
        timer_.start();
    }
    int boxes = 0;
    int mostOpen = 0;

private:
    void dismiss()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != "errorBox")
            return;
        ++boxes;
        int open = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            open += top->isVisible() && top->objectName() == "errorBox";
        mostOpen = std::max(mostOpen, open);
        switch (random_() % 4) {
        case 0: QTest::keyClick(box, Qt::Key_Return); break;
        case 1: QTest::keyClick(box, Qt::Key_Escape); break;
        case 2:
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Space);
            break;
        default:
            if (auto* ok = box->findChild<QPushButton*>())
                QTest::mouseClick(ok, Qt::LeftButton);
            break;
        }
    }
    std::mt19937& random_;
    QTimer timer_;
};

// A text for a box: mostly short and near a number, sometimes long or odd.
QString randomText(std::mt19937& random)
{
    static const QStringList pieces{"0", "1", "7", "42", "255", "-", "+", "$", "x", "1F", " ", ".", ",", "abc",
                                    "<b>7</b>", "&lt;", "大", "小", "2147483648", "\\", "%s", "'"};
    QString text;
    const int count = int(random() % 4);
    for (int i = 0; i < count; ++i)
        text += pieces[int(random() % pieces.size())];
    switch (random() % 40) {
    case 0: return QString(int(random() % 32767) + 1, QChar(0x5927));
    case 1: return QString("word ").repeated(int(random() % 3000) + 1);
    default: return text;
    }
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void manySeriesByKeys()
    {
        const int seriesCount = qEnvironmentVariableIntValue("MULLERLYER_SOAK_SERIES") > 0
                                    ? qEnvironmentVariableIntValue("MULLERLYER_SOAK_SERIES")
                                    : 300;
        ErrorRecorder errors;
        auto w = openForm();
        std::mt19937 answers(20240611);
        for (int series = 0; series < seriesCount; ++series) {
            QCOMPARE(QApplication::focusWidget(), w->Button4);
            press(Qt::Key_Return); // Start
            QCOMPARE(QApplication::focusWidget(), w->Button2);
            QStringList expected(LevelCount);
            for (int i = 0; i < LevelCount; ++i) {
                const int shown = levelIndexOf(*w, w->SpinEdit1->Text());
                QVERIFY2(shown == w->series().order()[i], qPrintable(QString("series %1 trial %2").arg(series).arg(i)));
                const bool longer = answers() & 1;
                pressKeypad(longer ? Qt::Key_8 : Qt::Key_2);
                expected[shown] = longer ? "大" : "小";
            }
            QVERIFY2(judgments(*w) == expected, qPrintable(QString("series %1").arg(series)));
            QCOMPARE(buttons(*w), QString("N--"));
            QCOMPARE(QApplication::focusWidget(), w->Button1);
            press(Qt::Key_Return); // Next trial
            QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
        }
        QVERIFY(errors.texts.isEmpty());
    }

    // Random input from a fixed seed: whatever happens, the program stays up, opens at most
    // one error box at a time and keeps its series state in range.
    void randomInput()
    {
        const int eventCount = qEnvironmentVariableIntValue("MULLERLYER_SOAK_EVENTS") > 0
                                   ? qEnvironmentVariableIntValue("MULLERLYER_SOAK_EVENTS")
                                   : 3000;
        std::mt19937 random(20261217);
        auto w = openForm();
        for (QToolButton* arrow : {w->SpinEdit1->upButton(), w->SpinEdit1->downButton(), w->SpinEdit2->upButton(),
                                   w->SpinEdit2->downButton()}) {
            arrow->setAutoRepeatDelay(1); // a hold of a few milliseconds repeats many times
            arrow->setAutoRepeatInterval(1);
        }
        QLineEdit* const boxes[] = {w->Edit1, w->Edit2, w->Edit5, w->Edit6, w->Edit7, w->Edit8,
                                    w->Edit9, w->Edit10, w->Edit11, w->Edit12, w->Edit3};
        // Everything that takes a click, but the Close button.
        QWidget* const clickable[] = {w->Button1, w->Button2, w->Button3, w->Button4, w->Button5,
                                      w->Edit1,   w->Edit3,   w->Edit11,  w->SpinEdit1->editor(),
                                      w->SpinEdit2->editor(), w->Image1, w->Image2};
        const Qt::Key keys[] = {Qt::Key_0,     Qt::Key_1,     Qt::Key_2,    Qt::Key_5,    Qt::Key_8,
                                Qt::Key_A,     Qt::Key_X,     Qt::Key_Minus, Qt::Key_Period, Qt::Key_Space,
                                Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                Qt::Key_Right, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,
                                Qt::Key_End,   Qt::Key_Escape, Qt::Key_F2};
        const QString typedDir = QDir::tempPath() + "/mullerlyer-soak-does-not-exist/x.bmp";
        w->Edit3->setText(typedDir); // saves fail with the file message, never write a file
        BoxDismisser dismisser(random);

        for (int event = 0; event < eventCount; ++event) {
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
            switch (random() % 10) {
            case 0:
            case 1:
            case 2: {
                const Qt::Key key = keys[random() % std::size(keys)];
                const bool keypad = key >= Qt::Key_0 && key <= Qt::Key_9 && random() % 2;
                QTest::keyClick(focus, key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
                break;
            }
            case 3:
                QTest::mouseClick(clickable[random() % std::size(clickable)], Qt::LeftButton);
                break;
            case 4: {
                QLineEdit* box = boxes[random() % (std::size(boxes) - 1)]; // the path stays
                box->setText(randomText(random));
                break;
            }
            case 5: {
                QToolButton* arrow = random() % 2 ? (random() % 2 ? w->SpinEdit1 : w->SpinEdit2)->upButton()
                                                  : (random() % 2 ? w->SpinEdit1 : w->SpinEdit2)->downButton();
                QTest::mousePress(arrow, Qt::LeftButton);
                QTest::qWait(int(random() % 5));
                QTest::mouseRelease(arrow, Qt::LeftButton);
                break;
            }
            case 6: {
                const QModelIndex cell = w->StringGrid1->model()->index(int(random() % 2), int(random() % 12));
                QTest::mouseClick(w->StringGrid1->viewport(), Qt::LeftButton, {},
                                  w->StringGrid1->visualRect(cell).center());
                break;
            }
            case 7:
                QTest::mouseClick(w->RadioGroup1->item(int(random() % 4)), Qt::LeftButton);
                break;
            case 8: // a repair now and then, so that drawings and series also succeed
                for (QLineEdit* box : boxes)
                    if (box != w->Edit3 && random() % 2)
                        box->setText(QString::number(random() % 60));
                break;
            default:
                QTest::keyClick(focus, Qt::Key_8, Qt::KeypadModifier);
                break;
            }
            QVERIFY2(w->isVisible(), qPrintable(QString("event %1 closed the window").arg(event)));
            QVERIFY(w->series().trialIndex() >= 0 && w->series().trialIndex() <= LevelCount);
            QVERIFY(!QApplication::activeModalWidget());
        }
        qInfo("%d events, %d error boxes", eventCount, dismisser.boxes);
        QCOMPARE(dismisser.mostOpen, 1);
        QVERIFY(dismisser.boxes > 0);
    }
};

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
