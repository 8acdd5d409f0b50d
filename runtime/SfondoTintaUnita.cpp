/*
 * Chooses once, at construction, who paints the window: the X11 server, with Qt's painting
 * switched off, or Qt through the palette's background.
 */
#include "SfondoTintaUnita.h"

#include "Nativo.h"

#include <QEvent>

SfondoTintaUnita::SfondoTintaUnita(QColor colore, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_colore(colore), m_dalServer(nativo::suX11())
{
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, colore);
    setPalette(tavolozza);
    if (m_dalServer) {
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
    } else {
        setAutoFillBackground(true);
    }
}

QPaintEngine* SfondoTintaUnita::paintEngine() const
{
    return m_dalServer ? nullptr : QWidget::paintEngine();
}

void SfondoTintaUnita::paintEvent(QPaintEvent* evento)
{
    if (!m_dalServer)
        QWidget::paintEvent(evento);
}

bool SfondoTintaUnita::event(QEvent* evento)
{
    // WinIdChange signals a new native window, which does not inherit the old one's background, so
    // the colour is set again each time.
    if (m_dalServer && evento->type() == QEvent::WinIdChange)
        nativo::sfondoDalServer(*this, m_colore);
    return QWidget::event(evento);
}
