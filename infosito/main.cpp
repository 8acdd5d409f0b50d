#include "FinestraInformazioni.h"

#include <QApplication>

int main(int, char** argv)
{
    // The program takes no command line: Qt sees only the program's own name.
    int argc = 1;
    QApplication app(argc, argv);
    FinestraInformazioni finestra;
    finestra.show();
    return app.exec();
}
