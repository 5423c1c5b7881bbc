/*
 * Ties the shared RecordingRules to Qt: the constructor makes the two menu actions and adds them
 * to the owner's context menu, and the rules call back through the RecordingView methods here to
 * update the label, ask for a file, turn paths into names and report errors. Paths cross between
 * std::string and QString through QFile's encodeName and decodeName, so the strings hold the file
 * system's bytes. Work from the writer's thread reaches the window only through postToWindow.
 */
#include "recording/RecordingControl.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "controls/ErrorBox.h"
#include "controls/FocusComesBack.h"
#include "recording/RecordingDialog.h"

namespace {

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

RecordingControl::RecordingControl(Recording& recording, QLabel* stateLabel, QWidget* menuOwner,
                                   std::function<bool()> answering)
    : QObject(menuOwner), label_(stateLabel), answering_(std::move(answering)),
      record_(new QAction(QStringLiteral("結果を記録…"), this)),
      stop_(new QAction(QStringLiteral("記録を止める"), this)),
      rules_(recording, *this, stateLabel->text().toStdString())
{
    connect(record_, &QAction::triggered, this, [this] { askForFile(); });
    connect(stop_, &QAction::triggered, this, [this] { runHandler([this] { stop(); }); });
    menuOwner->addAction(record_);
    menuOwner->addAction(stop_);
}

void RecordingControl::showRecordingState(const std::string& text, const std::string& toolTip, bool stopOffered)
{
    stop_->setVisible(stopOffered);
    // Cut with an ellipsis to the label's width at this moment; a later resize does not redo it.
    label_->setText(label_->fontMetrics().elidedText(QString::fromStdString(text), Qt::ElideRight, label_->width()));
    label_->setToolTip(QString::fromStdString(toolTip));
}

std::optional<FileAndObserver> RecordingControl::askFileAndObserver(const std::string& path,
                                                                    const std::string& observer)
{
    const FocusComesBack focus;
    RecordingDialog dialog(pathText(path), QString::fromStdString(observer), label_->window());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The path goes back as the file system's bytes, the observer's name as UTF-8.
    return FileAndObserver{QFile::encodeName(dialog.path()).toStdString(), dialog.observer().toStdString()};
}

std::string RecordingControl::absolutePath(const std::string& path) const
{
    return QFile::encodeName(QFileInfo(pathText(path)).absoluteFilePath()).toStdString();
}

std::string RecordingControl::fileNameOf(const std::string& absolutePath) const
{
    return QFileInfo(pathText(absolutePath)).fileName().toStdString();
}

void RecordingControl::postToWindow(std::function<void()> task)
{
    // Queued to this object: from the writer's thread, and never after the control is gone.
    QMetaObject::invokeMethod(this, [task = std::move(task)] { runHandler(task); }, Qt::QueuedConnection);
}

void RecordingControl::showError(const std::string& message)
{
    showErrorMessage(message);
}

int RecordingControl::askAfterError(const std::string& message, const std::vector<std::string>& choices)
{
    QStringList buttons;
    for (const std::string& choice : choices)
        buttons << QString::fromStdString(choice);
    return ::askAfterError(message, buttons);
}

void RecordingControl::announceFileChanged()
{
    emit fileChanged();
}
