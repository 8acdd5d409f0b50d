#include "FuoriDallaBarra.h"

#include "Nativo.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class AllaComparsa : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The window manager drops the states whenever the window is hidden: ask again once it is mapped.
        if (evento->type() == QEvent::Show) {
            QPointer<QWidget> finestra = static_cast<QWidget*>(oggetto);
            QTimer::singleShot(0, this, [finestra] {
                if (finestra)
                    nativo::saltaBarra(*finestra);
            });
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

void fuoriDallaBarra(QWidget& finestra)
{
    if (!nativo::suX11())
        return;
    finestra.installEventFilter(new AllaComparsa(&finestra));
}
