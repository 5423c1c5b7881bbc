#include "recording/RecordingControl.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "controls/ErrorBox.h"
#include "controls/FocusComesBack.h"
#include "recording/RecordingDialog.h"
#include "runtime/Exceptions.h"

namespace {

// Follows the failed write's message, which names the file and says why.
const char* const WriteFailedAdvice =
    "。書き込めなかった判断は保持しています。結果の表の右クリックメニュー"
    "「結果を記録…」で、同じファイルか別のファイルに書き出せます";

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

RecordingControl::RecordingControl(Recording& recording, QLabel* stateLabel, QWidget* menuOwner,
                                   std::function<bool()> answering)
    : QObject(menuOwner), recording_(recording), label_(stateLabel), idleText_(stateLabel->text()),
      answering_(std::move(answering)), record_(new QAction(QStringLiteral("結果を記録…"), this)),
      stop_(new QAction(QStringLiteral("記録を止める"), this))
{
    connect(record_, &QAction::triggered, this, [this] { askForFile(); });
    connect(stop_, &QAction::triggered, this, [this] { stop(); });
    menuOwner->addAction(record_);
    menuOwner->addAction(stop_);
    showState();
}

void RecordingControl::start(const std::string& path)
{
    recording_.startFile(path, [this] {
        // On the writer's thread: the window hears of it on its own.
        QMetaObject::invokeMethod(this, [this] { writeFailed(); }, Qt::QueuedConnection);
    });
    // Made absolute once, against the folder the program was started in.
    shownPath_ = QFileInfo(pathText(path)).absoluteFilePath();
    writeFailed_ = false;
    failureToReport_ = false;
    showState();
    emit fileChanged();
}

void RecordingControl::stop()
{
    recording_.stopFile();
    writeFailed_ = false;
    failureToReport_ = false;
    showState();
    emit fileChanged();
}

bool RecordingControl::askForFile()
{
    bool started = false;
    {
        const FocusComesBack focus;
        RecordingDialog dialog(pathText(recording_.path()), QString::fromStdString(recording_.observer()),
                               label_->window());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        recording_.setObserver(dialog.observer().toStdString());
        runHandler([&] {
            start(QFile::encodeName(dialog.path()).toStdString());
            started = true;
        });
    }
    return started;
}

void RecordingControl::writeFailed()
{
    if (!recording_.recording())
        return;
    writeFailed_ = true;
    failureToReport_ = !holdReports_;
    showState();
    answeringMayHaveEnded();
}

void RecordingControl::answeringMayHaveEnded()
{
    if (!failureToReport_ || answering_())
        return;
    failureToReport_ = false;
    // Not inside the event that ended the answering: the box waits for its own turn.
    QTimer::singleShot(0, this, [this] {
        if (!holdReports_)
            showErrorMessage(recording_.failure() + WriteFailedAdvice);
    });
}

void RecordingControl::showState()
{
    stop_->setVisible(recording_.recording());
    if (!recording_.recording()) {
        label_->setText(idleText_);
        label_->setToolTip(QString());
        return;
    }
    const QString state = writeFailed_ ? QStringLiteral("書き込めません: ") : QStringLiteral("記録中: ");
    label_->setText(label_->fontMetrics().elidedText(state + QFileInfo(shownPath_).fileName(), Qt::ElideRight,
                                                     label_->width()));
    // The whole path however the file was given, and after a failed write, why.
    QString tip = shownPath_;
    if (writeFailed_)
        tip += QLatin1Char('\n') + QString::fromStdString(recording_.failure());
    label_->setToolTip(tip);
}
