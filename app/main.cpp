// The Müller-Lyer experiment: one window; closing it ends the program.
#include <QApplication>

#include "TForm1.h"
#include "controls/FontConfigPreload.h"
#include "controls/QtTranslations.h"
#include "controls/WindowFont.h"

int main(int argc, char* argv[])
{
    FontConfigPreload fonts;
    QApplication application(argc, argv);
    fonts.wait();
    installQtJapanese(application); // without it Qt's own texts stay English
    useWindowFontByDefault(TForm1::WindowFontHeight);
    TForm1 Form1;
    Form1.show();
    // Where no window manager hands the focus over (a bare X server), take it.
    Form1.activateWindow();
    return application.exec();
}
