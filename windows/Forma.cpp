/*
 * Paints the shape from the widget's current rectangle at each repaint, so outline and corners
 * follow a resize.
 */
#include "Forma.h"

#include <QPainter>

#include <algorithm>

Forma::Forma(QWidget* contenitore, const QString& nome, QColor riempimento, int spessoreBordo)
    : QWidget(contenitore), m_riempimento(riempimento), m_spessoreBordo(spessoreBordo)
{
    setObjectName(nome);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Forma::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), m_spessoreBordo));
    painter.setBrush(m_riempimento);
    // A pen straddles its path: with width 2, insetting by 1 keeps the outer half from being
    // clipped at the widget's edge.
    const qreal meta = m_spessoreBordo / 2.0;
    const QRectF area = QRectF(rect()).adjusted(meta, meta, -meta, -meta);
    const qreal raggio = std::min(area.width(), area.height()) / 8.0;
    painter.drawRoundedRect(area, raggio, raggio);
}
