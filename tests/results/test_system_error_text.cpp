// Why a file failed, as the experimenter reads it: Japanese for the common causes, the
// system's own text otherwise.
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "platform/SystemError.h"

class TestSystemErrorText : public QObject {
    Q_OBJECT

private slots:
    void reasons_data()
    {
        // Each row pairs an errno value with the text systemErrorText must return for it.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("ENOSPC") << ENOSPC << "ディスクに空きがありません";
        QTest::newRow("EDQUOT") << EDQUOT << "ディスクの使用量の上限に達しました";
        QTest::newRow("ENOENT") << ENOENT << "フォルダーがありません";
        QTest::newRow("EACCES") << EACCES << "アクセスが許可されていません";
        // EPERM must give the same text as EACCES.
        QTest::newRow("EPERM") << EPERM << "アクセスが許可されていません";
        QTest::newRow("EROFS") << EROFS << "読み取り専用のディスクです";
        QTest::newRow("EIO") << EIO << "入出力エラー（ディスクが外されたか壊れています）";
        QTest::newRow("EFBIG") << EFBIG << "ファイルが大きすぎます";
        // An errno without its own text falls back to strerror, read in the local 8-bit encoding
        // so both sides compare as the same QString.
        QTest::newRow("another: the system's text") << EMFILE << QString::fromLocal8Bit(std::strerror(EMFILE));
    }
    void reasons()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(systemErrorText(error)), text);
    }
};

QTEST_APPLESS_MAIN(TestSystemErrorText)
#include "test_system_error_text.moc"
