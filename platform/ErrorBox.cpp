/*
 * Shows an error message titled with the executable's base name, through the presenter when one is
 * set and otherwise as a modal critical box over the active window.
 */
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

namespace {

ErrorPresenter& presenter()
{
    static ErrorPresenter current;
    return current;
}

void showBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

QString applicationTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void showErrorMessage(const std::string& message)
{
    // The closing full stop is added here, so a message is passed without one.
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
