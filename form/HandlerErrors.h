#pragma once
// Where the platform hands an event to our code, the handler runs inside the platform's
// runHandler, which is this with the platform's error box: an error the handler raises ends
// the handler there and is shown; it never travels on into the platform's event loop.
#include <exception>
#include <string>

#include "runtime/Exceptions.h"

template <typename Handler, typename ShowError>
void runReportingErrors(Handler&& handler, ShowError&& showError) noexcept
{
    try {
        handler();
    } catch (const Exception& error) {
        showError(error.Message()); // the whole message, also past a NUL character
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

// The text of the error box: the message with a full stop added, one full stop only: a
// message that already ends with the Japanese one keeps it alone.
inline std::string errorBoxText(const std::string& message)
{
    if (message.ends_with("\u3002"))
        return message;
    return message + '.';
}

// The error box's title: the program file's name without its folder and extension
// ("mullerlyer" for /usr/bin/mullerlyer and for C:\…\mullerlyer.exe).
std::string applicationTitleOf(const std::string& programPath);
