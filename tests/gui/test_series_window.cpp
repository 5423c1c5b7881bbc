// Series in the window, driven by keys and the mouse as the experimenter and the observer
// drive them: whole series, Stop and resume, a new series started in the middle, bad texts,
// and the two response faults that are mended (held keys, a twelfth response).
#include <QAction>
#include <QRadioButton>

#include <xcb/xcb.h>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"
#include "series/Random.h"

namespace {

// Answers the levels shown, one key each, and gives the judgment expected under each level.
std::map<QString, QString> answer(Form1Window& w, int count, const std::function<bool(int)>& longer)
{
    std::map<QString, QString> expected;
    for (int i = 0; i < count; ++i) {
        const QString shown = w.SpinEdit1->Text();
        const bool isLonger = longer(i);
        pressKeypad(isLonger ? Qt::Key_8 : Qt::Key_2);
        expected[shown] = isLonger ? "大" : "小";
    }
    return expected;
}

QStringList expectedRow(const Form1Window& w, const std::map<QString, QString>& byLevel)
{
    QStringList row;
    for (int k = 0; k < LevelCount; ++k) {
        const auto it = byLevel.find(QString::fromStdString(w.StringGrid1->Cells(k + 1, LevelRow)));
        row << (it == byLevel.end() ? QString() : it->second);
    }
    return row;
}

void tabUntil(QWidget* target)
{
    for (int i = 0; i < 21 && QApplication::focusWidget() != target; ++i)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
}

} // namespace

class TestSeriesWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Enter, eleven keypad answers, Enter, Enter, eleven more: nothing but the keyboard. With
    // NumLock off the keypad's 8 and 2 come as Up and Down marked as keypad keys: on the
    // response button they are still the answers, not arrow keys.
    void twoSeriesByKeyboardAlone_data()
    {
        QTest::addColumn<Qt::Key>("longerKey");
        QTest::addColumn<Qt::Key>("shorterKey");
        QTest::newRow("NumLock on") << Qt::Key_8 << Qt::Key_2;
        QTest::newRow("NumLock off") << Qt::Key_Up << Qt::Key_Down;
    }
    void twoSeriesByKeyboardAlone()
    {
        QFETCH(Qt::Key, longerKey);
        QFETCH(Qt::Key, shorterKey);
        ErrorRecorder errors;
        auto w = openForm();
        for (int series = 0; series < 2; ++series) {
            QCOMPARE(QApplication::focusWidget(), w->Button4);
            press(Qt::Key_Return); // Start
            QCOMPARE(QApplication::focusWidget(), w->Button2);
            QCOMPARE(buttons(*w), QString("--P"));
            std::map<QString, QString> expected;
            for (int i = 0; i < LevelCount; ++i) {
                const QString shown = w->SpinEdit1->Text();
                QCOMPARE(shown, levelOfTrial(*w, i));
                QCOMPARE(drawnWidth(w->Image2), shown.toInt());
                const bool longer = (i + series) % 3 != 0;
                pressKeypad(longer ? longerKey : shorterKey);
                expected[shown] = longer ? "大" : "小";
                if (i < LevelCount - 1)
                    QCOMPARE(QApplication::focusWidget(), w->Button2);
            }
            QCOMPARE(judgments(*w), expectedRow(*w, expected));
            QCOMPARE(buttons(*w), QString("N--"));
            QCOMPARE(QApplication::focusWidget(), w->Button1);
            QCOMPARE(drawnWidth(w->Image2), w->SpinEdit1->Value()); // the eleventh level stays shown

            press(Qt::Key_Return); // Next trial
            QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
            QCOMPARE(w->StringGrid1->Cells(0, 1), std::string("判断"));
            QCOMPARE(buttons(*w), QString("-S-"));
            QVERIFY(isBlank(w->Image2));
            QCOMPARE(w->SpinEdit1->Text(), levelOfTrial(*w, 0));
        }
        QVERIFY(errors.texts.isEmpty());
    }

    // Response keys that are not the keypad's 8 and 2, or that come to another control.
    void keysThatRecordNothing_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("redraws");
        const Qt::KeyboardModifiers none;
        QTest::newRow("main keyboard 8") << true << Qt::Key_8 << none << false;
        QTest::newRow("main keyboard 2") << true << Qt::Key_2 << none << false;
        QTest::newRow("keypad 5") << true << Qt::Key_5 << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
        QTest::newRow("Space on the response button") << true << Qt::Key_Space << none << true;
        QTest::newRow("Enter on the response button") << true << Qt::Key_Return << none << true;
        QTest::newRow("keypad 4, NumLock off") << true << Qt::Key_Left << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                               << false;
        QTest::newRow("keypad 6, NumLock off") << true << Qt::Key_Right << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                               << false;
        QTest::newRow("keypad 5, NumLock off") << true << Qt::Key_Clear << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                               << false;
        QTest::newRow("keypad 8 on Start") << false << Qt::Key_8 << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
    }
    void keysThatRecordNothing()
    {
        QFETCH(bool, started);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, redraws);
        ErrorRecorder errors;
        auto w = openForm();
        if (started)
            press(Qt::Key_Return);
        QWidget* focus = QApplication::focusWidget();
        const QString shown = w->SpinEdit1->Text();
        paintBlack(w->Image2); // a redraw would clear this
        press(key, modifiers);
        QCOMPARE(w->series().trialIndex(), 0);
        QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
        QCOMPARE(w->SpinEdit1->Text(), shown);
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(drawnWidth(w->Image2) == shown.toInt(), redraws);
        QVERIFY(errors.texts.isEmpty());
    }

    // Without a keypad: the grid's menu item (or --keys both) lets the top row's 8 and 2
    // answer too, the keypad's go on answering, and the red instruction names the keys; the
    // item unchecked gives the keypad alone and its instruction back.
    void topRowAnswersWhenAsked_data()
    {
        QTest::addColumn<bool>("byMenu"); // else as from the command line
        QTest::newRow("the grid's menu item") << true;
        QTest::newRow("--keys both") << false;
    }
    void topRowAnswersWhenAsked()
    {
        QFETCH(bool, byMenu);
        ErrorRecorder errors;
        auto w = openForm();
        QAction* item = nullptr;
        for (QAction* action : w->StringGrid1->actions())
            if (action->text() == "上段の 8 と 2 でも答える")
                item = action;
        QVERIFY(item != nullptr);
        QVERIFY(item->isCheckable() && !item->isChecked());
        const auto instruction = [&w] {
            return w->Label7->text() + w->Label29->text() + w->Label36->text() + w->Label31->text();
        };
        QCOMPARE(instruction(), QString("テスト刺激が比較刺激より長いと判断したらテンキーの8を押し、短いと判断したら2を押す。"));

        press(Qt::Key_Return); // Start
        press(Qt::Key_8);      // the top row: nothing yet
        QCOMPARE(w->series().trialIndex(), 0);
        if (byMenu)
            item->trigger();
        else
            w->setAnswerKeys(AnswerKeys::KeypadAndTopRow);
        QVERIFY(item->isChecked());
        QCOMPARE(instruction(), QString("テスト刺激が比較刺激より長いと判断したら8のキーを押し、短いと判断したら2を押す。"));

        std::map<QString, QString> expected;
        const Qt::Key keys[] = {Qt::Key_8, Qt::Key_2, Qt::Key_8};
        for (const Qt::Key key : keys) {
            expected[w->SpinEdit1->Text()] = key == Qt::Key_8 ? "大" : "小";
            press(key);
        }
        expected[w->SpinEdit1->Text()] = "小";
        pressKeypad(Qt::Key_2);
        QCOMPARE(w->series().trialIndex(), 4);
        QCOMPARE(judgments(*w), expectedRow(*w, expected));
        QCOMPARE(QApplication::focusWidget(), w->Button2);

        item->trigger(); // unchecked: the keypad alone
        QCOMPARE(instruction(), QString("テスト刺激が比較刺激より長いと判断したらテンキーの8を押し、短いと判断したら2を押す。"));
        press(Qt::Key_2);
        QCOMPARE(w->series().trialIndex(), 4);
        pressKeypad(Qt::Key_8);
        QCOMPARE(w->series().trialIndex(), 5);
        QVERIFY(errors.texts.isEmpty());
    }

    // Stop after five answers, a click on the response button, six more answers.
    void stopThenResumeByClickingTheResponseButton()
    {
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return);
        auto expected = answer(*w, 5, [](int i) { return i % 2 == 0; });
        QTest::mouseClick(w->Button5, Qt::LeftButton);
        QCOMPARE(buttons(*w), QString("N--"));
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        QCOMPARE(w->series().trialIndex(), 5);
        QCOMPARE(judgments(*w), expectedRow(*w, expected));
        const QString sixth = w->SpinEdit1->Text();

        paintBlack(w->Image2);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        QCOMPARE(drawnWidth(w->Image2), sixth.toInt()); // redrawn, nothing recorded
        QCOMPARE(w->series().trialIndex(), 5);

        expected.merge(answer(*w, 6, [](int i) { return i % 2 == 1; }));
        QCOMPARE(judgments(*w), expectedRow(*w, expected));
        QCOMPARE(judgments(*w).count(QString()), 0);
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        QCOMPARE(buttons(*w), QString("N--"));
        QVERIFY(errors.texts.isEmpty());
    }

    // A change of figure kind in the middle of a series starts a new one: Start on and
    // focused, Stop still on beside it. The inside brightness takes no typing mid-series;
    // typed once the series is stopped, it starts a new one too.
    void newSeriesInTheMiddle_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("buttonsAfter");
        QTest::newRow("mouse on another kind") << "mouse" << 3 << "-SP";
        QTest::newRow("arrow key in the kind group") << "arrow" << 1 << "-SP";
        QTest::newRow("typing into the inside brightness after Stop") << "Edit6" << 0 << "-S-";
    }
    void newSeriesInTheMiddle()
    {
        QFETCH(QString, how);
        QFETCH(int, kind);
        QFETCH(QString, buttonsAfter);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return);
        answer(*w, 3, [](int) { return true; });
        if (how == "Edit6")
            QTest::mouseClick(w->Button5, Qt::LeftButton);
        const auto before = w->series().order();
        RandSeed = 1; // a fresh order that differs from any drawn by the time of day
        if (how == "mouse") {
            QTest::mouseClick(w->RadioGroup1->item(kind), Qt::LeftButton);
        } else if (how == "arrow") {
            tabUntil(w->RadioGroup1->item(0));
            QCOMPARE(QApplication::focusWidget(), w->RadioGroup1->item(0));
            press(Qt::Key_Down);
        } else {
            tabUntil(w->Edit6);
            QCOMPARE(QApplication::focusWidget(), w->Edit6);
            press(Qt::Key_9); // replaces the selected "255"
            press(Qt::Key_8); // goes to Start, which now has the focus
            QCOMPARE(w->Edit6->text(), QString("9"));
        }
        QCOMPARE(w->RadioGroup1->ItemIndex(), kind);
        QVERIFY(w->series().order() != before);
        QCOMPARE(w->series().trialIndex(), 0);
        QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
        QCOMPARE(w->SpinEdit1->Text(), levelOfTrial(*w, 0));
        QCOMPARE(buttons(*w), buttonsAfter);
        QCOMPARE(QApplication::focusWidget(), w->Button4);
        QVERIFY(isBlank(w->Image2));
        QVERIFY(!isBlank(w->Image1));
        QVERIFY(errors.texts.isEmpty());
    }

    void clickingTheSelectedKindDoesNothing()
    {
        auto w = openForm();
        press(Qt::Key_Return);
        pressKeypad(Qt::Key_8);
        QTest::mouseClick(w->RadioGroup1->item(0), Qt::LeftButton);
        QCOMPARE(w->series().trialIndex(), 1);
        QCOMPARE(judgments(*w).count("大"), 1);
    }

    // Next trial failing right after start-up (another kind chosen while a box holds no
    // integer) leaves Next trial and Stop disabled and the test picture white. Once the box
    // is mended, either brings the figure back: another kind chosen, which runs Next trial;
    // or Start, Stop, Next trial, where Start runs a series on the white test picture.
    void remediesAfterAFailedNextTrial_data()
    {
        QTest::addColumn<QString>("remedy");
        QTest::newRow("another kind, then the one wanted") << "kind";
        QTest::newRow("Start, Stop, Next trial") << "start";
    }
    void remediesAfterAFailedNextTrial()
    {
        QFETCH(QString, remedy);
        ErrorRecorder errors;
        auto w = openForm();
        w->Edit1->setText("abc");
        QTest::mouseClick(w->RadioGroup1->item(fkOutward), Qt::LeftButton);
        QCOMPARE(errors.texts, QStringList("'abc' は整数ではありません."));
        QCOMPARE(buttons(*w), QString("-S-"));
        QVERIFY(isBlank(w->Image1));

        w->Edit1->setText("150");
        if (remedy == "kind") {
            QTest::mouseClick(w->RadioGroup1->item(fkPair), Qt::LeftButton);
            QVERIFY(!isBlank(w->Image1));
            QTest::mouseClick(w->RadioGroup1->item(fkOutward), Qt::LeftButton);
        } else {
            QTest::mouseClick(w->Button4, Qt::LeftButton);
            QCOMPARE(buttons(*w), QString("--P"));
            QCOMPARE(QApplication::focusWidget(), w->Button2); // the observer's keys count now
            QVERIFY(isBlank(w->Image1));
            QVERIFY(!isBlank(w->Image2));
            QTest::mouseClick(w->Button5, Qt::LeftButton);
            QCOMPARE(buttons(*w), QString("N--"));
            QTest::mouseClick(w->Button1, Qt::LeftButton);
        }
        QCOMPARE(w->RadioGroup1->ItemIndex(), int(fkOutward));
        QVERIFY(!isBlank(w->Image1));
        QCOMPARE(buttons(*w), QString("-S-"));
        QCOMPARE(QApplication::focusWidget(), w->Button4);
        QCOMPARE(errors.texts.size(), 1);
    }

    // A level cell edited to a text that is no integer, reached by a response.
    void badLevelReachedByAResponse_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("fraction") << "1.5";
    }
    void badLevelReachedByAResponse()
    {
        QFETCH(QString, level);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return);
        const int first = w->series().order()[0];
        const int second = w->series().order()[1];
        w->StringGrid1->setCells(second + 1, LevelRow, level.toStdString());
        const QString shown = w->SpinEdit1->Text();
        const QImage picture = snapshot(w->Image2);

        pressKeypad(Qt::Key_8);
        QCOMPARE(errors.texts, QStringList("'" + level + "' は整数ではありません."));
        QCOMPARE(errors.titles, QStringList(applicationTitle()));
        QCOMPARE(applicationTitle(), QString("test_series_window"));
        QCOMPARE(judgmentUnder(*w, first), QString("大"));
        QCOMPARE(w->series().trialIndex(), 1);
        QCOMPARE(w->SpinEdit1->Text(), shown);
        QVERIFY(snapshot(w->Image2) == picture);
        QCOMPARE(QApplication::focusWidget(), w->Button2);

        // The next answer goes under the level whose text failed.
        w->StringGrid1->setCells(second + 1, LevelRow, "175");
        pressKeypad(Qt::Key_2);
        QCOMPARE(judgmentUnder(*w, second), QString("小"));
        QCOMPARE(w->SpinEdit1->Text(), levelOfTrial(*w, 2));
    }

    // A fin box that is no integer stops the comparison drawing, and so Start halfway.
    void badFinBoxStopsStart_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("fin brightness") << "Edit9" << "x";
        QTest::newRow("fin width") << "Edit8" << "1.5";
        QTest::newRow("fin length") << "Edit10" << " 5 ";
        QTest::newRow("fin angle") << "Edit11" << "３０";
    }
    void badFinBoxStopsStart()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        ErrorRecorder errors;
        auto w = openForm();
        const std::map<QString, QLineEdit*> boxes{
            {"Edit9", w->Edit9}, {"Edit8", w->Edit8}, {"Edit10", w->Edit10}, {"Edit11", w->Edit11}};
        boxes.at(box)->setText(text);
        press(Qt::Key_Return);
        QCOMPARE(errors.texts, QStringList("'" + text + "' は整数ではありません."));
        QCOMPARE(buttons(*w), QString("--P"));
        QCOMPARE(QApplication::focusWidget(), w.get());
        QVERIFY(isBlank(w->Image2));
        QCOMPARE(w->series().trialIndex(), 0);
    }

    // Emptying the inside brightness (after Stop: mid-series it takes no edits) runs Next
    // trial with an empty text. When the first level
    // changes the length box's text, the comparison drawing inside that write fails first and
    // the test figure stays; otherwise the test drawing fails after clearing both pictures.
    void emptyingTheInsideBrightness_data()
    {
        QTest::addColumn<bool>("sameFirstLevel");
        QTest::newRow("first level differs") << false;
        QTest::newRow("first level reads the same") << true;
    }
    void emptyingTheInsideBrightness()
    {
        QFETCH(bool, sameFirstLevel);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return);
        answer(*w, 4, [](int) { return false; });
        QTest::mouseClick(w->Button5, Qt::LeftButton);
        const QImage figure = snapshot(w->Image1);
        tabUntil(w->Edit6);
        QCOMPARE(QApplication::focusWidget(), w->Edit6);

        RandSeed = seedWhoseFirstLevel(*w, sameFirstLevel);
        press(Qt::Key_Delete); // deletes the selected "255"
        QCOMPARE(w->Edit6->text(), QString());
        QCOMPARE(errors.texts, QStringList("'' は整数ではありません."));
        QCOMPARE(w->series().trialIndex(), 0);
        QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
        QCOMPARE(w->SpinEdit1->Text(), levelOfTrial(*w, 0));
        QCOMPARE(buttons(*w), QString("N--"));
        QCOMPARE(QApplication::focusWidget(), w->Edit6);
        QVERIFY(isBlank(w->Image2));
        if (sameFirstLevel)
            QVERIFY(isBlank(w->Image1));
        else
            QVERIFY(snapshot(w->Image1) == figure);
    }

    // A held key: one judgment for the first key-down, none for its repeats; every press of
    // the key after its release is a judgment, however soon it comes. On X11 the server sends
    // a held key as further presses without releases (the window asks it for detectable
    // auto-repeat), and the window follows the server's events ("P time", "R time"; "F" the
    // keyboard focus leaving or entering the window; "*" a press that Qt flags as a repeat).
    // Without the server's events Qt's repeat flag decides.
    void heldKeyRecordsOnce_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<int>("expected");
        QTest::newRow("repeats flagged by Qt") << "P1000 R1660* P1660* R1700* P1700* R2010 P2011" << false << 2;
        QTest::newRow("held: presses without releases") << "P1000 P1660 P1700 P1740 R2010 P2011" << true << 2;
        QTest::newRow("three presses in one millisecond") << "P5 R5 P5* R5* P5* R5" << true << 3;
        QTest::newRow("two presses in one millisecond, held") << "P5 R5 P5* P665 P705 R900" << true << 2;
        QTest::newRow("released while another window had the keyboard") << "P1000 F F P3000 R3100" << true << 2;
    }
    void heldKeyRecordsOnce()
    {
        QFETCH(QString, events);
        QFETCH(bool, fromServer);
        QFETCH(int, expected);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return);
        QStringList shown{w->SpinEdit1->Text()};
        constexpr quint8 keycode = 80; // keypad 8 on an X server
        for (const QString& step : events.split(' ')) {
            if (step == "F") {
                xcb_focus_in_event_t focus{};
                focus.response_type = XCB_FOCUS_OUT;
                w->keyRepeat().nativeEventFilter("xcb_generic_event_t", &focus, nullptr);
                continue;
            }
            const bool isPress = step.startsWith('P');
            const bool flagged = step.endsWith('*');
            const quint32 time = step.mid(1).remove('*').toUInt();
            if (fromServer) {
                xcb_key_press_event_t key{};
                key.response_type = isPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
                key.detail = keycode;
                key.time = time;
                w->keyRepeat().nativeEventFilter("xcb_generic_event_t", &key, nullptr);
            }
            QKeyEvent event(isPress ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, keycode, 0,
                            0, "8", flagged);
            event.setTimestamp(time);
            QApplication::sendEvent(w->Button2, &event);
            if (isPress && w->SpinEdit1->Text() != shown.last())
                shown << w->SpinEdit1->Text();
        }
        QCOMPARE(w->series().trialIndex(), expected);
        QCOMPARE(judgments(*w).count("大"), expected);
        for (int i = 0; i < expected; ++i)
            QCOMPARE(judgmentUnder(*w, levelIndexOf(*w, shown[i])), QString("大"));
        QVERIFY(errors.texts.isEmpty());
    }

    // After the eleventh judgment, a response on the response button changes nothing.
    void responseAfterTheEleventhIsIgnored()
    {
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return);
        answer(*w, LevelCount, [](int i) { return i < 6; });
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        const QStringList row = judgments(*w);
        const QString shown = w->SpinEdit1->Text();
        const QImage picture = snapshot(w->Image2);

        pressKeypad(Qt::Key_2);
        pressKeypad(Qt::Key_8);
        QCOMPARE(w->series().trialIndex(), LevelCount);
        QCOMPARE(judgments(*w), row);
        QCOMPARE(w->SpinEdit1->Text(), shown);
        QVERIFY(snapshot(w->Image2) == picture);
        QCOMPARE(buttons(*w), QString("N--"));
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        QVERIFY(errors.texts.isEmpty());
    }
};

QTEST_MAIN(TestSeriesWindow)
#include "test_series_window.moc"
