#include <QApplication>
#include <QWidget>

// The floor for start-up: a Qt Widgets program that opens one window of the start window's size.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle("Finestra minima");
    finestra.resize(794, 556);
    finestra.show();
    return QApplication::exec();
}
