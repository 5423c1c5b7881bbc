#pragma once
// "結果を記録": asks for the results file and the observer's name. The file may exist: a
// results file is appended to, so choosing one asks nothing about replacing it.
#include <QDialog>

class QLineEdit;

class RecordingDialog : public QDialog {
    Q_OBJECT

public:
    RecordingDialog(const QString& path, const QString& observer, QWidget* parent);

    QString path() const;
    QString observer() const;

    QLineEdit* pathEdit() const { return path_; }
    QLineEdit* observerEdit() const { return observer_; }

private:
    void browse();

    QLineEdit* path_;
    QLineEdit* observer_;
};
