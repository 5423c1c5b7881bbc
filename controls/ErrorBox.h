#pragma once
// Where an event reaches our code from Qt, the handler runs inside runHandler: an error it
// raises ends the handler there and is shown in the error box; it never travels on into Qt.
#include <exception>
#include <functional>
#include <string>

#include <QString>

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

template <typename Handler>
void runHandler(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const Exception& error) {
        showErrorMessage(error.Message()); // the whole message, also past a NUL character
    } catch (const std::exception& error) {
        showErrorMessage(error.what());
    }
}
