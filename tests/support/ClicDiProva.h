#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>

// Presses as the window system queues them, each with its own time stamp (in milliseconds): posted, they
// reach the widget only once the event loop comes back, after whatever runs at the moment, as real input
// does.
namespace clic {

inline void posta(QWidget* widget, QEvent::Type tipo, std::uint64_t tempo)
{
    const QPointF centro = QRectF(widget->rect()).center();
    const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    auto* evento = new QMouseEvent(tipo, centro, widget->mapToGlobal(centro), Qt::LeftButton, premuti, {});
    evento->setTimestamp(tempo);
    QCoreApplication::postEvent(widget, evento);
}

// A click: press, and release 10 ms later.
inline void singolo(QWidget* widget, std::uint64_t tempo)
{
    posta(widget, QEvent::MouseButtonPress, tempo);
    posta(widget, QEvent::MouseButtonRelease, tempo + 10);
}

// A double click as Qt reports it: a click, then a double click event in place of the second press.
inline void doppio(QWidget* widget, std::uint64_t tempo)
{
    singolo(widget, tempo);
    posta(widget, QEvent::MouseButtonDblClick, tempo + 100);
    posta(widget, QEvent::MouseButtonRelease, tempo + 110);
}

// The space bar on the focused button: press, and release 10 ms later.
inline void spazio(QWidget* widget, std::uint64_t tempo)
{
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* evento = new QKeyEvent(tipo, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        evento->setTimestamp(tipo == QEvent::KeyPress ? tempo : tempo + 10);
        QCoreApplication::postEvent(widget, evento);
    }
}

} // namespace clic
