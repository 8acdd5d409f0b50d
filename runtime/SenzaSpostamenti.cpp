/*
 * An event filter, owned by the window it watches, sets the window manager hints at each show and
 * undoes forbidden states.
 */
#include "SenzaSpostamenti.h"

#include "Nativo.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates StatiVietati = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

void ripristina(QWidget& finestra)
{
    // Checked again because this runs later from the timer, when the window may have been hidden
    // or already restored.
    if (!finestra.isVisible() || !(finestra.windowState() & StatiVietati))
        return;
    finestra.showNormal();
    finestra.activateWindow();
}

class SoloChiusura : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* finestra = static_cast<QWidget*>(oggetto);
        // Show reaches the widget before Qt maps its window, which is when window managers read the hints.
        if (evento->type() == QEvent::Show)
            nativo::soloChiusura(*finestra);
        // The zero timer restores after the current event is handled; with finestra as context,
        // the call is dropped if the window is destroyed first.
        if (evento->type() == QEvent::WindowStateChange && (finestra->windowState() & StatiVietati))
            QTimer::singleShot(0, finestra, [finestra] { ripristina(*finestra); });
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

void senzaSpostamenti(QWidget& finestra)
{
    finestra.installEventFilter(new SoloChiusura(&finestra));
}
