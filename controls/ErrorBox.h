#pragma once
// Where an event reaches our code from Qt, the handler runs inside runHandler: an error it
// raises ends the handler there and is shown in the error box; it never travels on into Qt.
#include <exception>
#include <utility>
#include <functional>
#include <string>

#include <QString>
#include <QStringList>

#include "form/HandlerErrors.h"
#include "runtime/Exceptions.h"

// The application's title: the program file's name without its extension.
QString applicationTitle();

// Shows a modal box with the error icon, one OK button, the application's title and the
// message with a full stop added, as plain text. The box fits the screen; a long message
// scrolls inside it. A button that repeats while held is let go first.
void showErrorMessage(const std::string& message);

// What shows the box. Tests put a recorder here; an empty one restores the real box.
// Returns the one that was set before.
using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
ErrorPresenter setErrorPresenter(ErrorPresenter presenter);

// The same box with the given buttons instead of OK, the first of them the default, for an
// error that needs a decision. Returns the index of the button pressed, -1 for Esc or the
// box's close.
int askAfterError(const std::string& message, const QStringList& choices);

// What asks instead of the box in tests; returns the index chosen, as askAfterError does.
using ChoicePresenter = std::function<int(const QString& title, const QString& text, const QStringList& choices)>;
ChoicePresenter setChoicePresenter(ChoicePresenter presenter);

template <typename Handler>
void runHandler(Handler&& handler) noexcept
{
    runReportingErrors(std::forward<Handler>(handler), [](const std::string& message) { showErrorMessage(message); });
}
