/*
 * Fills a window with one colour by one of two routes, fixed at construction: the X server's
 * background pixel, or Qt's palette fill. On the server route the Qt painting hooks are all
 * disabled together.
 */
#include "SolidBackground.h"

#include "Native.h"

#include <QEvent>

SolidBackground::SolidBackground(QColor color, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_color(color), m_paintedByServer(native::onX11())
{
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, color);
    setPalette(windowPalette);
    if (m_paintedByServer) {
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
    } else {
        setAutoFillBackground(true);
    }
}

QPaintEngine* SolidBackground::paintEngine() const
{
    return m_paintedByServer ? nullptr : QWidget::paintEngine();
}

void SolidBackground::paintEvent(QPaintEvent* event)
{
    if (!m_paintedByServer)
        QWidget::paintEvent(event);
}

bool SolidBackground::event(QEvent* event)
{
    // The background pixel belongs to the native window, so each new id needs it set again.
    if (m_paintedByServer && event->type() == QEvent::WinIdChange)
        native::setServerBackground(*this, m_color);
    return QWidget::event(event);
}
