// A window the screen reader test knows what Orca must say of: if Orca says nothing of it, the test fails
// instead of passing on silence.

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle("Finestra di prova");
    auto* pulsante = new QPushButton("Pulsante di prova", &finestra);
    auto* disposizione = new QVBoxLayout(&finestra);
    disposizione->addWidget(pulsante);
    pulsante->setFocus();
    finestra.show();
    return QApplication::exec();
}
