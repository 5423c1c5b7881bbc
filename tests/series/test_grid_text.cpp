// The result grid as tab-separated text for a spreadsheet.
#include <QtTest>

#include "series/GridText.h"

using Rows = std::vector<std::vector<std::string>>;
// Registers the nested vector so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Rows)

class TestGridText : public QObject {
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("text");

        // Every row, the last one included, ends with a newline, so only a grid with no rows gives
        // empty text.
        QTest::newRow("no rows") << Rows{} << "";
        QTest::newRow("empty cells stay empty fields")
            << Rows{{"", "100", ""}, {"判断", "", "大"}} << "\t100\t\n判断\t\t大\n";
        QTest::newRow("a row of one empty cell is an empty line") << Rows{{""}} << "\n";
        // Spaces, and quotes that are not the first character, need no quoting.
        QTest::newRow("spaces and quotes inside are kept")
            << Rows{{" 150", "a\"b", "x\""}} << " 150\ta\"b\tx\"\n";
        QTest::newRow("a tab inside a cell is quoted") << Rows{{"1\t2", "3"}} << "\"1\t2\"\t3\n";
        QTest::newRow("line breaks inside a cell are quoted")
            << Rows{{"a\nb", "c\r"}} << "\"a\nb\"\t\"c\r\"\n";
        // A cell is quoted when it holds a tab or line break or starts with a quote; inside the
        // quotes each quote is doubled, so "q" becomes """q""".
        QTest::newRow("a leading quote is quoted and doubled")
            << Rows{{"\"q\"", "\"a\tb"}} << "\"\"\"q\"\"\"\t\"\"\"a\tb\"\n";
    }
    void text()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(tabSeparatedText(rows)), text);
    }
};

QTEST_APPLESS_MAIN(TestGridText)
#include "test_grid_text.moc"
