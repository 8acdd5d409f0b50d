// A window the screen reader test knows what Orca must say of: if Orca says nothing of it, the test fails
// instead of passing on silence.

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Shows the window once Qt speaks to the accessibility bus, which it reaches a moment after it starts: what
// the window's showing tells before then is lost, and Orca hears a window of no name and no focus.
class MostraQuandoAccessibile : public QAccessible::ActivationObserver
{
public:
    explicit MostraQuandoAccessibile(QWidget& finestra) : m_finestra(finestra) {}
    void accessibilityActiveChanged(bool attiva) override
    {
        if (attiva)
            m_finestra.show();
    }

private:
    QWidget& m_finestra;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle("Finestra di prova");
    auto* pulsante = new QPushButton("Pulsante di prova", &finestra);
    auto* disposizione = new QVBoxLayout(&finestra);
    disposizione->addWidget(pulsante);
    pulsante->setFocus();
    MostraQuandoAccessibile osservatore(finestra);
    QAccessible::installActivationObserver(&osservatore);
    if (QAccessible::isActive())
        finestra.show();
    // Without a screen reader Qt never turns accessible: the window comes up all the same, and the test
    // hears nothing of it.
    QTimer::singleShot(5000, &finestra, &QWidget::show);
    const int esito = QApplication::exec();
    QAccessible::removeActivationObserver(&osservatore);
    return esito;
}
