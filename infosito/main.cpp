#include "FinestraInformazioni.h"

#include <QApplication>
#include <QTimer>

int main(int, char** argv)
{
    // The program takes no command line: Qt sees only the program's own name.
    int argc = 1;
    QApplication app(argc, argv);
    // The program ends half a second after its window has gone, not at once: a screen reader reads the
    // window's last news (it went, and with it its controls) while the program is still there to ask.
    // Orca 48 takes the controls of a program it can no longer reach for dead and, as it knows them by the
    // address of its own proxy for them, new objects of other programs that get such an address too.
    QApplication::setQuitOnLastWindowClosed(false);
    FinestraInformazioni finestra;
    QObject::connect(&app, &QApplication::lastWindowClosed, &app,
                     [] { QTimer::singleShot(500, qApp, &QCoreApplication::quit); });
    finestra.show();
    return app.exec();
}
