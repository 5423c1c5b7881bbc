// The window itself: start-up state, places and fonts of the controls, the tab order, the
// arrow keys on push buttons, the focus after disabling, and the ways of closing.
#include <QDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include "FormFixture.h"
#include "controls/WindowFont.h"
#include "form/Form1Layout.h"
#include "controls/TRadioGroup.h"

namespace {

QWidget* control(Form1Window& w, const QString& name)
{
    const std::map<QString, QWidget*> controls{
        {"Image1", w.Image1},   {"Image2", w.Image2},       {"BitBtn1", w.BitBtn1},     {"Button1", w.Button1},
        {"Edit1", w.Edit1},     {"Edit2", w.Edit2},         {"Edit5", w.Edit5},         {"Edit6", w.Edit6},
        {"Edit7", w.Edit7},     {"Edit8", w.Edit8},         {"Edit9", w.Edit9},         {"Edit10", w.Edit10},
        {"Edit11", w.Edit11},   {"RadioGroup1", w.RadioGroup1}, {"Edit12", w.Edit12},   {"Button2", w.Button2},
        {"SpinEdit1", w.SpinEdit1}, {"SpinEdit2", w.SpinEdit2}, {"Button3", w.Button3}, {"Edit3", w.Edit3},
        {"Button4", w.Button4}, {"Button5", w.Button5},     {"StringGrid1", w.StringGrid1},
        {"Label1", w.Label1},   {"Label7", w.Label7},       {"Label22", w.Label22},     {"Label32", w.Label32},
    };
    return controls.at(name);
}

// The name of the tab stop that has the focus ("Form1" for the window itself).
QString focusedStop(Form1Window& w)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == &w)
        return "Form1";
    const int at = w.tabOrder().indexOf(focus);
    const QStringList names{"BitBtn1", "Button1", "Edit1", "Edit2",   "Edit5",       "Edit6",   "Edit7",
                            "Edit8",   "Edit9",   "Edit10", "Edit11", "RadioGroup1", "Edit12",  "Button2",
                            "SpinEdit1", "SpinEdit2", "Button3", "Edit3", "Button4",  "Button5", "StringGrid1"};
    return at < 0 ? QString("none") : names[at];
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void startUpState()
    {
        ErrorRecorder errors;
        auto w = openForm();
        QCOMPARE(w->windowTitle(), QString("基礎実験・ミュラー・リヤー錯視の測定（恒常法）"));
        QCOMPARE(w->size(), QSize(1008, 698));
        QCOMPARE(QApplication::focusWidget(), w->Button4);
        QCOMPARE(buttons(*w), QString("-S-"));

        QCOMPARE(w->StringGrid1->Cells(0, 0), std::string());
        QCOMPARE(w->StringGrid1->Cells(0, 1), std::string("判断"));
        for (int k = 0; k < LevelCount; ++k)
            QCOMPARE(QString::fromStdString(w->StringGrid1->Cells(k + 1, 0)), QString::number(100 + 10 * k));
        QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));

        QCOMPARE(w->series().trialIndex(), 0);
        QCOMPARE(w->SpinEdit1->Text(), levelOfTrial(*w, 0));
        QCOMPARE(w->SpinEdit2->Text(), QString("1"));
        QVERIFY(isBlank(w->Image2));
        QVERIFY2(!isBlank(w->Image1), "the test figure is drawn");
        QCOMPARE(w->RadioGroup1->ItemIndex(), 0);
        const QList<QLineEdit*> boxes{w->Edit1, w->Edit2, w->Edit5, w->Edit6, w->Edit7, w->Edit8,
                                      w->Edit9, w->Edit10, w->Edit11, w->Edit12, w->Edit3};
        QStringList texts;
        for (const QLineEdit* box : boxes)
            texts << box->text();
        QCOMPARE(texts, QStringList({"150", "1", "0", "255", "1", "1", "0", "50", "30", "150", R"(c:\stimulus.bmp)"}));
        QVERIFY(errors.texts.isEmpty());
    }

    void placesAndSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Image1") << "Image1" << QRect(88, 8, 400, 400);
        QTest::newRow("Image2") << "Image2" << QRect(512, 8, 400, 400);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(896, 620, 109, 53);
        QTest::newRow("Button1") << "Button1" << QRect(572, 500, 117, 61);
        QTest::newRow("Edit1") << "Edit1" << QRect(280, 572, 57, 27);
        QTest::newRow("Edit2") << "Edit2" << QRect(280, 544, 57, 27);
        QTest::newRow("Edit5") << "Edit5" << QRect(280, 636, 57, 27);
        QTest::newRow("Edit6") << "Edit6" << QRect(280, 664, 57, 27);
        QTest::newRow("Edit7") << "Edit7" << QRect(280, 604, 57, 27);
        QTest::newRow("Edit8") << "Edit8" << QRect(280, 452, 57, 27);
        QTest::newRow("Edit9") << "Edit9" << QRect(280, 420, 57, 27);
        QTest::newRow("Edit10") << "Edit10" << QRect(280, 480, 57, 27);
        QTest::newRow("Edit11") << "Edit11" << QRect(280, 512, 57, 27);
        QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(512, 572, 161, 125);
        QTest::newRow("Edit12") << "Edit12" << QRect(4, 468, 57, 27);
        QTest::newRow("Button2") << "Button2" << QRect(992, 56, 9, 41);
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(648, 456, 73, 37);
        QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(648, 420, 73, 29);
        QTest::newRow("Button3") << "Button3" << QRect(680, 584, 157, 37);
        QTest::newRow("Edit3") << "Edit3" << QRect(680, 644, 193, 27);
        QTest::newRow("Button4") << "Button4" << QRect(412, 500, 75, 61);
        QTest::newRow("Button5") << "Button5" << QRect(492, 500, 75, 61);
        QTest::newRow("StringGrid1") << "StringGrid1" << QRect(0, 632, 501, 61);
    }
    void placesAndSizes()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto w = openForm();
        QCOMPARE(control(*w, name)->geometry(), geometry);
    }

    void captionsAndFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("colour"); // invalid: the window's text colour
        QTest::newRow("Close") << "BitBtn1" << "閉じる(&C)" << 19 << QColor();
        QTest::newRow("Next trial") << "Button1" << "次の試行" << 27 << QColor(Qt::black);
        QTest::newRow("Start") << "Button4" << "開始" << 27 << QColor();
        QTest::newRow("Stop") << "Button5" << "停止" << 27 << QColor();
        QTest::newRow("save") << "Button3" << "テスト刺激を保存" << 19 << QColor();
        QTest::newRow("line length box") << "Edit1" << "150" << 19 << QColor(Qt::blue);
        QTest::newRow("line width box") << "Edit2" << "1" << 19 << QColor(Qt::black);
        QTest::newRow("comparison length") << "SpinEdit1" << QString() /* the first level */ << 27 << QColor(Qt::red);
        QTest::newRow("comparison height") << "SpinEdit2" << "1" << 19 << QColor(Qt::black);
        QTest::newRow("instruction") << "Label7" << "テスト刺激が比較刺激より" << 19 << QColor(Qt::red);
        QTest::newRow("notice") << "Label32" << "データの保存機能はありません" << 19 << QColor(0, 0x80, 0x80);
        QTest::newRow("gap label") << "Label22" << "2つ上下の場合のgap" << 19 << QColor();
    }
    void captionsAndFonts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(QColor, colour);
        auto w = openForm();
        QWidget* c = control(*w, name);
        if (auto* spin = qobject_cast<TSpinEdit*>(c))
            c = spin->editor();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            QCOMPARE(b->text(), text);
        else if (auto* l = qobject_cast<QLabel*>(c))
            QCOMPARE(l->text(), text);
        else if (auto* e = qobject_cast<QLineEdit*>(c); e && !text.isNull())
            QCOMPARE(e->text(), text);
        QCOMPARE(c->font().pixelSize(), pixelSize);
        const QFontInfo used(c->font());
        QVERIFY2(japaneseGothicFamilies().contains(used.family(), Qt::CaseInsensitive),
                 qPrintable("not a Japanese gothic: " + used.family()));
        QVERIFY2(QFontMetrics(c->font()).inFont(QChar(0x5224)), "the font has the kanji of 判断");
        if (colour.isValid())
            QCOMPARE(c->palette().color(QPalette::Active, c->foregroundRole()), colour);
        else
            QCOMPARE(c->palette().color(QPalette::Active, c->foregroundRole()),
                     w->palette().color(QPalette::Active, QPalette::WindowText));
    }

    // The program's start-up makes the window's font the default; Qt's own menus and boxes
    // keep the desktop's size but take the Japanese gothic.
    void defaultFonts()
    {
        const QFont desktop = QApplication::font();
        useWindowFontByDefault(form1Window().fontHeight);
        QLineEdit box;
        QMenu menu;
        QDialog dialog;
        QLineEdit inDialog(&dialog);
        // Fonts per class take effect when a widget is polished, before it is first shown.
        for (QWidget* widget : std::initializer_list<QWidget*>{&box, &menu, &dialog, &inDialog})
            widget->ensurePolished();
        const QFont boxFont = box.font(), menuFont = menu.font(), dialogFont = inDialog.font();
        QApplication::setFont(desktop);

        QCOMPARE(boxFont.pixelSize(), form1Window().fontHeight);
        for (const QFont& font : {menuFont, dialogFont}) {
            QCOMPARE(font.pixelSize(), desktop.pixelSize());
            QCOMPARE(font.pointSizeF(), desktop.pointSizeF());
        }
        for (const QFont& font : {boxFont, menuFont, dialogFont}) {
            const QFontInfo used(font);
            QVERIFY2(japaneseGothicFamilies().contains(used.family(), Qt::CaseInsensitive), qPrintable(used.family()));
        }
    }

    void gridShape()
    {
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        QCOMPARE(grid->columnCount(), 12);
        QCOMPARE(grid->rowCount(), 2);
        // Cells of 40 × 24 pixels, the grid lines between them.
        for (int c = 0; c < 12; ++c)
            QCOMPARE(grid->visualRect(grid->model()->index(1, c)).size(), QSize(40, 24));
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!grid->horizontalHeader()->isVisible());
        QCOMPARE(grid->item(1, 0)->background().color(), w->palette().color(QPalette::Button));
        QVERIFY(!(grid->item(1, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
        QVERIFY(grid->item(1, 11)->flags() & Qt::ItemIsEditable);
        // The grid lies above the two hidden brightness rows.
        QCOMPARE(w->childAt(290, 670), grid->viewport());
    }

    // Keypad digits on the grid type into its selected cell and record nothing.
    void keypadDigitsTypeIntoTheGrid()
    {
        auto w = openForm();
        QTest::mouseClick(w->StringGrid1->viewport(), Qt::LeftButton, {},
                          w->StringGrid1->visualItemRect(w->StringGrid1->item(0, 3)).center());
        QTRY_COMPARE(QApplication::focusWidget(), w->StringGrid1);
        pressKeypad(Qt::Key_8);
        press(Qt::Key_Return);
        QCOMPARE(w->StringGrid1->Cells(3, 0), std::string("8"));
        QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
        QCOMPARE(w->series().trialIndex(), 0);
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("stops");
        // At start-up Next trial and Stop are disabled and skipped.
        const QStringList forward{"Edit1",  "Edit2",   "Edit5",     "Edit6",     "Edit7",   "Edit8", "Edit9",
                                  "Edit10", "Edit11",  "RadioGroup1", "Edit12",  "Button2", "SpinEdit1",
                                  "SpinEdit2", "Button3", "Edit3",  "Button4",   "StringGrid1", "BitBtn1"};
        QStringList backward;
        for (qsizetype i = forward.size() - 2; i >= 0; --i)
            backward << forward[i];
        backward << "BitBtn1";
        QTest::newRow("Tab") << true << forward;
        QTest::newRow("Shift+Tab") << false << backward;
    }
    void tabOrder()
    {
        QFETCH(bool, forward);
        QFETCH(QStringList, stops);
        auto w = openForm();
        w->BitBtn1->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            visited << focusedStop(*w);
        }
        QCOMPARE(visited, stops);
        QCOMPARE(w->series().trialIndex(), 0);
        QCOMPARE(w->Edit6->text(), QString("255"));
    }

    // The radio group is one stop: its selected item, whichever that is.
    void radioGroupIsOneStopAtItsSelectedItem()
    {
        auto w = openForm();
        QTest::mouseClick(w->RadioGroup1->item(2), Qt::LeftButton);
        QCOMPARE(w->RadioGroup1->ItemIndex(), 2);
        w->Edit11->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->RadioGroup1->item(2));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Edit12);
    }

    // A click anywhere in a figure kind's row, from one side of the group's frame to the
    // other, is a click on its circle: during a series it selects the kind, starts a new
    // series and moves the focus to Start. The frame and the caption select nothing and take
    // no focus. Points are in the window.
    void clickInAKindsRow_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("kind"); // -1: nothing changes
        // The group: (512, 572), 161 × 125; the items 25 high from 20 below its top.
        QTest::newRow("right of 2つ上下に's caption") << QPoint(645, 660) << int(fkPair);
        QTest::newRow("end of ブレンターノ型's row") << QPoint(660, 680) << int(fkBrentano);
        QTest::newRow("left of 外向図形のみ's circle") << QPoint(514, 629) << int(fkOutward);
        QTest::newRow("last pixel inside the frame") << QPoint(670, 660) << int(fkPair);
        QTest::newRow("on the frame's left line") << QPoint(513, 629) << -1;
        QTest::newRow("on the frame's right line") << QPoint(671, 660) << -1;
        QTest::newRow("the caption") << QPoint(560, 580) << -1;
    }
    void clickInAKindsRow()
    {
        QFETCH(QPoint, point);
        QFETCH(int, kind);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        pressKeypad(Qt::Key_2);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, point);
        if (kind < 0) {
            QCOMPARE(w->RadioGroup1->ItemIndex(), int(fkInward));
            QCOMPARE(QApplication::focusWidget(), w->Button2);
            QCOMPARE(w->series().trialIndex(), 2);
        } else {
            QCOMPARE(w->RadioGroup1->ItemIndex(), kind);
            QCOMPARE(QApplication::focusWidget(), w->Button4);
            QCOMPARE(w->series().trialIndex(), 0);
            QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
            QCOMPARE(buttons(*w), QString("-SP"));
        }
        QVERIFY(errors.texts.isEmpty());
    }

    // The focus rests on the selected kind only: a press on another kind that is let go
    // outside it, or a right click, neither selects it nor gives it the focus; a click on the
    // selected kind gives it the focus and starts nothing.
    void focusOnlyOnTheSelectedKind()
    {
        auto w = openForm();
        press(Qt::Key_Return); // Start
        QWindow* window = w->windowHandle();
        const QPoint besidePair(645, 660);
        QTest::mousePress(window, Qt::LeftButton, {}, besidePair);
        QTest::mouseMove(window, QPoint(700, 660));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(700, 660));
        QCOMPARE(w->RadioGroup1->ItemIndex(), int(fkInward));
        QCOMPARE(QApplication::focusWidget(), w->Button2);

        QTest::mouseClick(window, Qt::RightButton, {}, besidePair);
        QCOMPARE(w->RadioGroup1->ItemIndex(), int(fkInward));
        QCOMPARE(QApplication::focusWidget(), w->Button2);

        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(645, 604)); // beside 内向図形のみ
        QCOMPARE(QApplication::focusWidget(), w->RadioGroup1->item(fkInward));
        QCOMPARE(buttons(*w), QString("--P"));
        // The arrow keys there select the next kind, after the selected one.
        press(Qt::Key_Down);
        QCOMPARE(w->RadioGroup1->ItemIndex(), int(fkOutward));
        QCOMPARE(QApplication::focusWidget(), w->Button4);
    }

    // Tab reaches the box hidden under the grid, and typing changes it without a sound.
    void hiddenFrameBoxTakesTyping()
    {
        ErrorRecorder errors;
        auto w = openForm();
        const auto order = w->series().order();
        w->Edit2->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Edit5);
        press(Qt::Key_7);
        QCOMPARE(w->Edit5->text(), QString("7"));
        QVERIFY(w->series().order() == order);
        QVERIFY(errors.texts.isEmpty());
    }

    // The arrow keys move the focus from a push button; from the response button only while no
    // series is under way (see arrowsMidSeriesStayOnTheResponseButton).
    void arrowKeysOnPushButtons_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("up from the response button") << false << Qt::Key_Up << "Button2" << "Edit12";
        QTest::newRow("left from the response button") << false << Qt::Key_Left << "Button2" << "Edit12";
        QTest::newRow("down from the response button") << false << Qt::Key_Down << "Button2" << "SpinEdit1";
        QTest::newRow("right from the response button") << false << Qt::Key_Right << "Button2" << "SpinEdit1";
        QTest::newRow("right from Stop to the grid") << true << Qt::Key_Right << "Button5" << "StringGrid1";
        QTest::newRow("left from Stop skips disabled Start") << true << Qt::Key_Left << "Button5" << "Edit3";
        QTest::newRow("up from Close wraps round") << true << Qt::Key_Up << "BitBtn1" << "StringGrid1";
    }
    void arrowKeysOnPushButtons()
    {
        QFETCH(bool, started);
        QFETCH(Qt::Key, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        ErrorRecorder errors;
        auto w = openForm();
        if (started)
            press(Qt::Key_Return); // Start: Stop on, Start off, the focus on the response button
        const QString shown = w->SpinEdit1->Text();
        control(*w, from)->setFocus();
        press(key);
        QCOMPARE(focusedStop(*w), to);
        QCOMPARE(w->series().trialIndex(), 0);
        QCOMPARE(judgments(*w), QStringList(LevelCount, QString()));
        QCOMPARE(w->SpinEdit1->Text(), shown);
        QVERIFY(errors.texts.isEmpty());
    }

    // Mid-series the arrows beside the keypad (tried for longer and shorter) do nothing on the
    // response button, pressed or held: the keypad's next digits are answers under the level
    // shown, never digits typed into a box that changes the stimulus. Under way: after Start,
    // after answers, and after Stop with answers pending until the response button is clicked.
    void arrowsMidSeriesStayOnTheResponseButton_data()
    {
        QTest::addColumn<QString>("state"); // "started", "answered", "resumed"
        QTest::addColumn<Qt::Key>("key");
        for (const char* state : {"started", "answered", "resumed"})
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
                QTest::addRow("%s, %s", state, qPrintable(QKeySequence(key).toString())) << QString(state) << key;
    }
    void arrowsMidSeriesStayOnTheResponseButton()
    {
        QFETCH(QString, state);
        QFETCH(Qt::Key, key);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return); // Start
        if (state != "started") {
            pressKeypad(Qt::Key_8);
            pressKeypad(Qt::Key_2);
        }
        if (state == "resumed") {
            w->Button5->click();
            QTest::mouseClick(w->Button2, Qt::LeftButton);
        }
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        const int trials = w->series().trialIndex();
        const QString shown = w->SpinEdit1->Text();
        const QStringList row = judgments(*w);
        const QString edit12 = w->Edit12->text();

        press(key);
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(QApplication::focusWidget(), &held);
        QCOMPARE(focusedStop(*w), QString("Button2"));
        QCOMPARE(w->series().trialIndex(), trials);
        QCOMPARE(judgments(*w), row);
        QCOMPARE(w->SpinEdit1->Text(), shown);

        // The next keypad presses answer under the level shown; no box took them.
        pressKeypad(Qt::Key_2);
        pressKeypad(Qt::Key_8);
        QCOMPARE(w->series().trialIndex(), trials + 2);
        QCOMPARE(judgmentUnder(*w, levelIndexOf(*w, shown)), QString("小"));
        QCOMPARE(w->Edit12->text(), edit12);
        QCOMPARE(drawnWidth(w->Image2), w->SpinEdit1->Value());
        QCOMPARE(levelIndexOf(*w, w->SpinEdit1->Text()), w->series().order()[w->series().trialIndex()]);
        QVERIFY(errors.texts.isEmpty());
    }

    // The keypad's digit keys with NumLock off arrive as arrows, Home, Page Up and so on. On a
    // push button they are digits all the same and do nothing, pressed or held: the focus
    // stays, no button is pressed. The state names where the button has the focus: after a
    // series (Next trial, where an observer's extra keypad press lands), at start-up (Start),
    // during a series (Stop), or put there (save, Close).
    void keypadKeysOnPushButtons_data()
    {
        QTest::addColumn<QString>("state"); // "ready", "running", "stopped"
        QTest::addColumn<QString>("button");
        QTest::newRow("Next trial after a series") << "stopped" << "Button1";
        QTest::newRow("Start") << "ready" << "Button4";
        QTest::newRow("Stop during a series") << "running" << "Button5";
        QTest::newRow("save") << "stopped" << "Button3";
        QTest::newRow("Close") << "stopped" << "BitBtn1";
    }
    void keypadKeysOnPushButtons()
    {
        QFETCH(QString, state);
        QFETCH(QString, button);
        ErrorRecorder errors;
        auto w = openForm();
        const QTemporaryDir folder;
        w->Edit3->setText(folder.filePath("saved.bmp"));
        if (state != "ready")
            press(Qt::Key_Return); // Start
        if (state == "stopped")
            for (int i = 0; i < LevelCount; ++i)
                pressKeypad(Qt::Key_2);
        control(*w, button)->setFocus();
        const QString before = buttons(*w);
        const QStringList row = judgments(*w);
        const int trials = w->series().trialIndex();
        const QImage test = snapshot(w->Image1);
        const QImage comparison = snapshot(w->Image2);

        const QList<Qt::Key> numLockOff{Qt::Key_Insert, Qt::Key_End,  Qt::Key_Down,  Qt::Key_PageDown, Qt::Key_Left,
                                        Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};
        for (const Qt::Key key : numLockOff) {
            pressKeypad(key);
            // Held: the keyboard repeats the press.
            for (int repeat = 0; repeat < 3; ++repeat) {
                QKeyEvent held(QEvent::KeyPress, key, Qt::KeypadModifier, QString(), true);
                QApplication::sendEvent(QApplication::focusWidget(), &held);
            }
            QVERIFY2(QApplication::focusWidget() == control(*w, button),
                     qPrintable(QStringLiteral("keypad key %1 moved the focus to %2")
                                    .arg(QKeySequence(key).toString(), focusedStop(*w))));
        }
        QVERIFY(w->isVisible());
        QCOMPARE(buttons(*w), before);
        QCOMPARE(judgments(*w), row);
        QCOMPARE(w->series().trialIndex(), trials);
        QVERIFY(snapshot(w->Image1) == test);
        QVERIFY(snapshot(w->Image2) == comparison);
        QVERIFY(!QFile::exists(folder.filePath("saved.bmp")));
        QVERIFY(errors.texts.isEmpty());

        // The arrow keys themselves still move the focus.
        press(Qt::Key_Down);
        QVERIFY(QApplication::focusWidget() != control(*w, button));
    }

    // Before a series, in the comparison length box the same key then changes the length.
    void downThenUpInTheLengthBox()
    {
        auto w = openForm();
        w->Button2->setFocus();
        const int shown = w->SpinEdit1->Value();
        press(Qt::Key_Down);
        QCOMPARE(focusedStop(*w), QString("SpinEdit1"));
        press(Qt::Key_Up);
        QCOMPARE(w->SpinEdit1->Value(), shown + 1);
        QCOMPARE(drawnWidth(w->Image2), shown + 1); // the bar of the new length
    }

    // Mid-series the box is read-only until Stop: the same key there changes nothing.
    void upInTheLengthBoxMidSeries()
    {
        auto w = openForm();
        press(Qt::Key_Return);
        const int shown = w->SpinEdit1->Value();
        control(*w, "SpinEdit1")->setFocus();
        press(Qt::Key_Up);
        QCOMPARE(w->SpinEdit1->Value(), shown);
        QCOMPARE(drawnWidth(w->Image2), shown); // the bar of the level
    }

    void disablingTheFocusedButtonFocusesTheWindow()
    {
        auto w = openForm();
        press(Qt::Key_Return); // Start disables itself while it has the focus
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        w->Button5->setFocus();
        press(Qt::Key_Return); // Stop disables itself: the focus passes through the window to Next trial
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        press(Qt::Key_Return); // Next trial
        QCOMPARE(QApplication::focusWidget(), w->Button4);
        // A Start whose drawing fails leaves the focus on the window itself.
        ErrorRecorder errors;
        w->Edit9->setText("x");
        press(Qt::Key_Return);
        QCOMPARE(errors.texts.size(), 1);
        QCOMPARE(QApplication::focusWidget(), w.get());
    }

    void closing_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key"); // Qt::Key_unknown: a mouse click on Close
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Alt+C in a text box") << "Edit1" << Qt::Key_C << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("Alt+C in the grid") << "StringGrid1" << Qt::Key_C << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("Alt+C in the length box") << "SpinEdit1" << Qt::Key_C << Qt::KeyboardModifiers(Qt::AltModifier)
                                                  << true;
        QTest::newRow("C on the response button") << "Button2" << Qt::Key_C << Qt::KeyboardModifiers() << true;
        QTest::newRow("C on Start") << "Button4" << Qt::Key_C << Qt::KeyboardModifiers() << true;
        QTest::newRow("Enter on Close") << "BitBtn1" << Qt::Key_Return << Qt::KeyboardModifiers() << true;
        QTest::newRow("Space on Close") << "BitBtn1" << Qt::Key_Space << Qt::KeyboardModifiers() << true;
        QTest::newRow("mouse on Close") << "Button4" << Qt::Key_unknown << Qt::KeyboardModifiers() << true;
        QTest::newRow("C on a figure kind") << "RadioGroup1" << Qt::Key_C << Qt::KeyboardModifiers() << true;
        QTest::newRow("C on the window itself") << "Form1" << Qt::Key_C << Qt::KeyboardModifiers() << true;
        QTest::newRow("C in a text box is typed") << "Edit1" << Qt::Key_C << Qt::KeyboardModifiers() << false;
    }
    void closing()
    {
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, closes);
        auto w = openForm();
        (focus == "Form1" ? w.get() : control(*w, focus))->setFocus();
        QCOMPARE(focusedStop(*w), focus);
        if (key == Qt::Key_unknown)
            QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        else
            press(key, modifiers);
        QCOMPARE(!w->isVisible(), closes);
        if (!closes)
            QVERIFY(w->Edit1->text().contains('c'));
    }

    // The keys as the platform hands them to the window, also after the window stopped being
    // active while it still gets the keys (an X server without a window manager, once another
    // window has had the keyboard): the mnemonic, Alt+F4, and C alone on a button.
    void windowKeys_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const Qt::KeyboardModifiers alt(Qt::AltModifier);
        for (const bool active : {true, false}) {
            const char* state = active ? "active" : "not active";
            QTest::addRow("Alt+C in a text box, %s", state) << active << "Edit1" << Qt::Key_C << alt;
            QTest::addRow("Alt+C on the response button, %s", state) << active << "Button2" << Qt::Key_C << alt;
            QTest::addRow("Alt+C in the grid, %s", state) << active << "StringGrid1" << Qt::Key_C << alt;
            QTest::addRow("C on Start, %s", state) << active << "Button4" << Qt::Key_C << Qt::KeyboardModifiers();
            QTest::addRow("Alt+F4 in a text box, %s", state) << active << "Edit1" << Qt::Key_F4 << alt;
            QTest::addRow("Alt+F4 on Start, %s", state) << active << "Button4" << Qt::Key_F4 << alt;
        }
    }
    void windowKeys()
    {
        QFETCH(bool, active);
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        auto w = openForm();
        control(*w, focus)->setFocus();
        if (!active) {
            // Another window takes the keyboard and goes away; nothing gives it back.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        QCOMPARE(QApplication::activeWindow() == w.get(), active);
        QTest::keyClick(w->windowHandle(), key, modifiers);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(w->Edit1->text(), QString("150"));
    }

    // The focused button shows its focus from start-up on, whether the keyboard, the mouse or
    // the program put it there, and after a series answered from the keyboard alone.
    void focusIsVisible()
    {
        auto w = openForm();
        const QImage startFocused = w->Button4->grab().toImage();
        QTest::mouseClick(w->Edit1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->Edit1);
        const QImage startUnfocused = w->Button4->grab().toImage();
        QVERIFY2(startFocused != startUnfocused, "Start looks the same with and without the focus");
        w->Button4->setFocus(Qt::OtherFocusReason);
        QCOMPARE(w->Button4->grab().toImage(), startFocused);

        press(Qt::Key_Return);
        for (int i = 0; i < LevelCount; ++i)
            pressKeypad(Qt::Key_8);
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        const QImage nextFocused = w->Button1->grab().toImage();
        QTest::mouseClick(w->Edit1, Qt::LeftButton);
        QVERIFY2(nextFocused != w->Button1->grab().toImage(), "Next trial looks the same with and without the focus");
        // A click on a button leaves its focus showing too.
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->Button4);
        QCOMPARE(w->Button4->grab().toImage(), startFocused);
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
