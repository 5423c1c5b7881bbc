// The Müller-Lyer experiment on Windows: one window; closing it ends the program.
// `mullerlyer [--results FILE] [--observer NAME]` records every judgment into FILE.
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "form/CommandLine.h"
#include "win32/Form1Window.h"
#include "win32/StartingConsole.h"
#include "win32/Utf16.h"

namespace {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> arguments()
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    std::ostringstream out, err;
    const CommandLine command = parseCommandLine(arguments(), out, err);
    if (!command.options) {
        if (!out.str().empty())
            tellUser(out.str(), false);
        if (!err.str().empty())
            tellUser(err.str(), true);
        return command.exitCode;
    }
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    Form1Window Form1(*command.options);
    return Form1.run();
}
