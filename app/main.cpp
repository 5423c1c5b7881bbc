// The Müller-Lyer experiment: one window; closing it ends the program.
// `mullerlyer [--results FILE] [--observer NAME]` records every judgment into FILE.
#include <iostream>
#include <sstream>

#include <QApplication>
#include <QTimer>

#include "CommandLine.h"
#include "TForm1.h"
#include "controls/ErrorBox.h"
#include "controls/FontConfigPreload.h"
#include "controls/QtTranslations.h"
#include "controls/WindowFont.h"
#include "recording/RecordingControl.h"

int main(int argc, char* argv[])
{
    // Asking for help needs no display: answered before Qt connects to one.
    const std::vector<std::string> given(argv + 1, argv + argc);
    std::ostringstream unused;
    const CommandLine early = parseCommandLine(given, unused, unused);
    if (!early.options && early.exitCode == 0)
        return parseCommandLine(given, std::cout, std::cerr).exitCode;

    FontConfigPreload fonts;
    QApplication application(argc, argv);
    // What is left once Qt has taken its own options (-platform, -display …).
    const CommandLine command = parseCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
    if (!command.options)
        return command.exitCode;
    fonts.wait();
    installQtJapanese(application); // without it Qt's own texts stay English
    useWindowFontByDefault(TForm1::WindowFontHeight);
    TForm1 Form1;
    Form1.recording().setObserver(command.options->observer);
    Form1.show();
    // Where no window manager hands the focus over (a bare X server), take it.
    Form1.activateWindow();
    // A results file that cannot be opened is reported once the window is up.
    if (const auto& path = command.options->resultsPath)
        QTimer::singleShot(0, &Form1, [&Form1, path = *path] { runHandler([&] { Form1.recordingControl()->start(path); }); });
    return application.exec();
}
