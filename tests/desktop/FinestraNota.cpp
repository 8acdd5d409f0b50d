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
    auto* esci = new QPushButton("Chiudi", &finestra);
    QObject::connect(esci, &QPushButton::clicked, &app, &QApplication::quit);
    auto* disposizione = new QVBoxLayout(&finestra);
    disposizione->addWidget(pulsante);
    disposizione->addWidget(esci);
    pulsante->setFocus();
    finestra.show();
    return QApplication::exec();
}
