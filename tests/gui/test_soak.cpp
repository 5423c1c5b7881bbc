// Many series in a row from the keyboard alone, every one checked: each judgment under the
// level that was shown, every cell filled once, the buttons and focus after each step.
// Meant to run under the sanitizers as well.
#include <random>

#include "FormFixture.h"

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
};

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
