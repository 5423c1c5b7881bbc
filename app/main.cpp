// The Müller-Lyer experiment: one window; closing it ends the program.
// `mullerlyer [--results FILE] [--observer NAME] [--keys keypad|both]` records every judgment into
// FILE; `--keys both` lets the top row's 8 and 2 answer too.
#include <iostream>

#include <QApplication>
#include <QTimer>

#include "Form1Window.h"
#include "controls/ErrorBox.h"
#include "controls/FontConfigPreload.h"
#include "controls/QtTranslations.h"
#include "controls/WindowFont.h"
#include "form/CommandLine.h"
#include "form/Form1Layout.h"
#include "recording/RecordingControl.h"
#include "results/RecoverUnwritten.h"
#include "recording/TerminationSignals.h"

int main(int argc, char* argv[])
{
    // Our arguments are read before Qt starts, so that help and a usage error need no
    // display. Qt gets the program's name only: none of our arguments (an observer named
    // "-session", a file named "-style") can be taken for one of its options; its settings
    // come from the environment (QT_QPA_PLATFORM, DISPLAY, QT_SCALE_FACTOR).
    const CommandLine command = parseCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
    if (!command.options)
        return command.exitCode;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    FontConfigPreload fonts;
    QApplication application(qtArgc, qtArgv);
    fonts.wait();
    installQtJapanese(application); // without it Qt's own texts stay English
    useWindowFontByDefault(form1Window().fontHeight);
    Form1Window Form1;
    Form1.recording().setObserver(command.options->observer);
    Form1.setAnswerKeys(command.options->answerKeys);
    Form1.show();
    // Where no window manager hands the focus over (a bare X server), take it.
    Form1.activateWindow();
    // A results file that cannot be opened is reported once the window is up.
    if (const auto& path = command.options->resultsPath)
        QTimer::singleShot(0, &Form1, [&Form1, path = *path] { runHandler([&] { Form1.recordingControl()->start(path); }); });
    // A logout or `kill`: no box can be answered, so what the file has not taken goes to a
    // recovery file, named on standard error.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &application,
                     [&Form1] { QCoreApplication::exit(recoverUnwritten(Form1.recording(), std::cerr)); });
    return application.exec();
}
