// The real window on a real X server: opened like the program opens it, driven by the keyboard
// through a whole series, then checked on a screenshot of the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "FormFixture.h"
#include "controls/WindowFont.h"

class TestE2eXvfb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under xvfb-run)");
    }

    void seriesOnScreen()
    {
        ErrorRecorder errors;
        auto form = openForm();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), form->Button4);

        press(Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), form->Button2);
        for (int i = 0; i < 5; ++i)
            pressKeypad(i % 2 ? Qt::Key_2 : Qt::Key_8);
        QCOMPARE(form->series().trialIndex(), 5);
        QApplication::processEvents();
        QTest::qWait(200);

        const QString shown = form->SpinEdit1->Text();
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        const QString path = qEnvironmentVariable("MULLERLYER_SCREENSHOT");
        if (!path.isEmpty())
            screen.save(path);
        const qreal ratio = screen.devicePixelRatio();
        const auto at = [&](int x, int y) { return QColor(screen.pixel(int(x * ratio), int(y * ratio))); };

        // The comparison bar of the level shown: black ends, white beyond them.
        const int length = shown.toInt();
        const int left = 512 + 200 - (length + 1) / 2;
        bool barFound = false;
        for (int y = 8 + 195; y <= 8 + 205 && !barFound; ++y)
            barFound = at(left + 2, y) == QColor(Qt::black);
        QVERIFY2(barFound, qPrintable("no bar near x " + QString::number(left + 2)));
        QCOMPARE(at(512 + 5, 100), QColor(Qt::white));
        // The test picture's main line.
        QCOMPARE(at(88 + 200, 100), QColor(Qt::white));

        // The Japanese font is a real Japanese one, so the texts render as glyphs.
        QVERIFY2(!installedJapaneseGothic().isEmpty(), "no Japanese gothic font installed");
        const QFontInfo used(form->Label1->font());
        QVERIFY2(japaneseGothicFamilies().contains(used.family(), Qt::CaseInsensitive), qPrintable(used.family()));
        // Something dark is painted where the instruction's red text stands.
        int redPixels = 0;
        for (int y = 452; y < 471; ++y)
            for (int x = 780; x < 989; ++x)
                if (at(x, y).red() > 150 && at(x, y).green() < 100)
                    ++redPixels;
        QVERIFY2(redPixels > 100, qPrintable(QString::number(redPixels)));

        // The grid's fixed column in the button-face colour, its other cells white.
        QCOMPARE(at(10, 645).rgb(), form->palette().color(QPalette::Button).rgb());
        QCOMPARE(at(200, 670).rgb(), QColor(Qt::white).rgb());

        // Finish the series and close by the mnemonic.
        for (int i = 5; i < LevelCount; ++i)
            pressKeypad(Qt::Key_8);
        QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(judgments(*form).count(QString()), 0);
        press(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!form->isVisible());
        QVERIFY(errors.texts.isEmpty());
    }
};

QTEST_MAIN(TestE2eXvfb)
#include "test_e2e_xvfb.moc"
