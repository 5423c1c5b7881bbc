// The bare window on its own, for the latency and start-up measurements (bench/xbench).
// Optional arguments: the window's left and top on the screen.
#include <QApplication>

#include <cstdlib>

#include "BareWindow.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    BareWindow window;
    if (argc >= 3)
        window.move(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    window.activateWindow();
    return application.exec();
}
