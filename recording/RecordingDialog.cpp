/*
 * Builds a path field with its browse button and an observer field above OK and Cancel, keeps OK
 * enabled only while the path is not empty, and checks the observer's name in accept before the
 * dialog closes. Browsing fills the path with the chosen file, given ".csv" when its last part has
 * no extension.
 */
#include "recording/RecordingDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "controls/ErrorBox.h"
#include "results/ObserverName.h"

RecordingDialog::RecordingDialog(const QString& path, const QString& observer, QWidget* parent)
    : QDialog(parent), path_(new QLineEdit(path, this)), observer_(new QLineEdit(observer, this))
{
    setWindowTitle(QStringLiteral("結果を記録"));
    path_->setMinimumWidth(360);
    auto* browseButton = new QPushButton(QStringLiteral("参照…"), this);
    // Not auto-default, so Enter in a field presses OK rather than opening the file chooser.
    browseButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, &RecordingDialog::browse);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(path_);
    fileRow->addWidget(browseButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Set once for the starting path; textChanged covers only later edits.
    ok->setEnabled(!path.isEmpty());
    connect(path_, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("ファイル"), fileRow);
    form->addRow(QStringLiteral("観察者"), observer_);
    form->addRow(buttons);
    setTabOrder(path_, browseButton);
    setTabOrder(browseButton, observer_);
    path_->setFocus();
}

// A dot anywhere in the last part counts as an extension: "/data/run" becomes "/data/run.csv",
// while "/data/run.v2" and ".hidden" stay as they are, and a path ending in a separator, whose
// file name is empty, is returned unchanged.
QString withCsvExtension(const QString& path)
{
    const QFileInfo file(path);
    if (file.fileName().isEmpty() || file.fileName().contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".csv");
}

void RecordingDialog::accept()
{
    // A name a spreadsheet would take for a formula is refused here, and the dialog stays.
    if (const auto problem = observerNameProblem(observer_->text().toStdString())) {
        showErrorMessage(*problem);
        observer_->setFocus();
        return;
    }
    QDialog::accept();
}

QString RecordingDialog::path() const
{
    return path_->text();
}

QString RecordingDialog::observer() const
{
    return observer_->text();
}

void RecordingDialog::browse()
{
    // An existing file is appended to, not replaced: nothing to confirm.
    const QString chosen =
        QFileDialog::getSaveFileName(this, QStringLiteral("結果ファイル"), path_->text(),
                                     QStringLiteral("CSV (*.csv);;すべてのファイル (*)"), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    // A cancelled chooser gives an empty name and leaves the field as it was.
    if (!chosen.isEmpty())
        path_->setText(withCsvExtension(chosen));
}
