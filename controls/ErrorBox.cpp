#include "controls/ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace {

ErrorPresenter& presenter()
{
    static ErrorPresenter current;
    return current;
}

// The message box, which also copies its title and message with Ctrl+C, so that a user can
// paste the error into a report.
class ErrorMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            const QString rule(27, QLatin1Char('-'));
            QGuiApplication::clipboard()->setText(rule + '\n' + windowTitle() + '\n' + rule + '\n' + text() + '\n' +
                                                  rule + '\n' + QStringLiteral("OK") + '\n' + rule + '\n');
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

void showBox(const QString& title, const QString& text)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    ErrorMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.exec();
    // The keyboard goes back to the window the box came from. A window manager would do
    // this; on an X server without one the keys would otherwise reach no window at all.
    if (owner)
        owner->activateWindow();
}

} // namespace

QString applicationTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void showErrorMessage(const std::string& message)
{
    const QString text = QString::fromStdString(message) + QLatin1Char('.');
    if (presenter())
        presenter()(applicationTitle(), text);
    else
        showBox(applicationTitle(), text);
}

ErrorPresenter setErrorPresenter(ErrorPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
