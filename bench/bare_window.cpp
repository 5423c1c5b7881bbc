// The bare window on its own, for the latency and start-up measurements (bench/xbench).
// Arguments: the window's left and top on the screen, optionally; --answer-widgets adds the
// spin box and the table that one answer also changes; --all-texts shows every other text of
// the program's window too.
#include <QApplication>

#include <cstdlib>
#include <cstring>

#include "BareWindow.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    BareWindow::Widgets widgets = BareWindow::Widgets::PicturesOnly;
    BareWindow::Texts texts = BareWindow::Texts::Labels;
    int place[2] = {};
    int places = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--answer-widgets") == 0)
            widgets = BareWindow::Widgets::Answer;
        else if (std::strcmp(argv[i], "--all-texts") == 0)
            texts = BareWindow::Texts::All;
        else if (places < 2)
            place[places++] = std::atoi(argv[i]);
    }
    BareWindow window(widgets, texts);
    if (places == 2)
        window.move(place[0], place[1]);
    window.show();
    window.activateWindow();
    return application.exec();
}
