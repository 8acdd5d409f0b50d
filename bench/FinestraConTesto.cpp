#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

QFont faccia(const char* famiglia, double punti)
{
    QFont font(famiglia);
    font.setPointSizeF(punti);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

} // namespace

// The floor for a start-up that draws text: the start window's size with one label, one button and a menu
// bar, in the start window's faces, so it pays the same font set-up as the program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle("Finestra con testo");
    finestra.menuBar()->addAction("Esci");
    auto* area = new QWidget(&finestra);
    finestra.setCentralWidget(area);
    auto* titolo = new QLabel("SPARTIX . 1", area);
    titolo->setFont(faccia("Arial", 36));
    titolo->setGeometry(18, 4, 751, 53);
    auto* pulsante = new QPushButton("E S C I", area);
    pulsante->setFont(faccia("MS Sans Serif", 8.25));
    pulsante->setGeometry(335, 425, 374, 33);
    finestra.resize(794, 556);
    finestra.show();
    return QApplication::exec();
}
