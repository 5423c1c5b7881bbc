#pragma once
// "結果を記録": asks for the results file and the observer's name. The file may exist: a
// results file is appended to, so choosing one asks nothing about replacing it.
#include <QDialog>

class QLineEdit;

// A file name chosen with 参照… whose last part has no extension gets ".csv".
QString withCsvExtension(const QString& path);

class RecordingDialog : public QDialog {
    Q_OBJECT

public:
    RecordingDialog(const QString& path, const QString& observer, QWidget* parent);

    QString path() const;
    QString observer() const;

    QLineEdit* pathEdit() const { return path_; }
    QLineEdit* observerEdit() const { return observer_; }

    // OK: refuses an observer's name that the results may not hold (results/ObserverName.h)
    // with its message, and the dialog stays open.
    void accept() override;

private:
    void browse();

    QLineEdit* path_;
    QLineEdit* observer_;
};
