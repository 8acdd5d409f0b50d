#include "SfondoTintaUnita.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>

#include <xcb/xcb.h>

SfondoTintaUnita::SfondoTintaUnita(QColor colore, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_colore(colore),
      m_dalServer(QGuiApplication::platformName() == QLatin1String("xcb"))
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
    if (m_dalServer && evento->type() == QEvent::WinIdChange)
        impostaSfondoNativo();
    return QWidget::event(evento);
}

void SfondoTintaUnita::impostaSfondoNativo()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !internalWinId())
        return;
    xcb_connection_t* connessione = x11->connection();
    const auto finestra = static_cast<xcb_window_t>(internalWinId());
    // The default visual of a desktop is true colour: a pixel is its red, green and blue bytes.
    const uint32_t pixel = m_colore.rgb() & 0xFFFFFFu;
    xcb_change_window_attributes(connessione, finestra, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(connessione, 0, finestra, 0, 0, 0, 0);
    xcb_flush(connessione);
}
