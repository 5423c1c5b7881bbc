// The observer's name: refused where a spreadsheet would take it for a formula.
#include <QtTest>

#include "results/ObserverName.h"

class TestObserverName : public QObject {
    Q_OBJECT

private slots:
    // Only the first character decides. A space first, or a sign later in the name, passes. A name
    // is refused when it begins with =, +, -, @, a tab or a carriage return. The empty name
    // passes.
    void rule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plain") << "佐藤" << false;
        QTest::newRow("comma and quote") << "Ito, \"K\"" << false;
        QTest::newRow("sign inside") << "A=1+1" << false;
        QTest::newRow("space first") << " =1" << false;
        QTest::newRow("equals") << "=1+1" << true;
        QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\",\"y\")" << true;
        QTest::newRow("plus") << "+81" << true;
        QTest::newRow("minus") << "-session" << true;
        QTest::newRow("at") << "@SUM(A1)" << true;
        QTest::newRow("tab") << "\t=1" << true;
        QTest::newRow("carriage return") << "\r=1" << true;
    }
    void rule()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        // An empty optional means the name is allowed. Otherwise it holds the message to show.
        const auto problem = observerNameProblem(name.toStdString());
        QCOMPARE(problem.has_value(), refused);
        // Every refused name gives the same fixed message, whichever of the six characters it
        // starts with.
        if (problem)
            QCOMPARE(QString::fromStdString(*problem),
                     "観察者の名前は「=」「+」「-」「@」、タブ、復帰文字で始められません（表計算ソフトが式として読みます）");
    }
};

QTEST_APPLESS_MAIN(TestObserverName)
#include "test_observer_name.moc"
