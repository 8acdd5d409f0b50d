/*
 * Paints a push button entirely by itself, without the base class: first the fill, then the edge,
 * then the caption on top. The focus decides which edge is drawn, and the pressed state moves the
 * caption by one pixel.
 */
#include "PulsanteColorato.h"

#include <QPainter>

namespace {

constexpr int Bordo = 2;

} // namespace

PulsanteColorato::PulsanteColorato(QWidget* contenitore, const QString& testo, QColor colore)
    : QPushButton(testo, contenitore), m_colore(colore)
{
}

QRect PulsanteColorato::zonaTesto() const
{
    return rect().adjusted(Bordo + 1, Bordo, -Bordo - 1, -Bordo);
}

void PulsanteColorato::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_colore);

    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, Bordo, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole stroke
        // inside the button.
        painter.drawRect(QRectF(area).adjusted(Bordo / 2.0, Bordo / 2.0, -Bordo / 2.0, -Bordo / 2.0));
    } else {
        const QColor chiaro = m_colore.lighter(135);
        const QColor scuro = m_colore.darker(165);
        // Swapping the light and dark sides makes the edge look sunk. With the focus this branch
        // is skipped, so there only the shifted caption shows the press.
        const QColor& alto = isDown() ? scuro : chiaro;
        const QColor& basso = isDown() ? chiaro : scuro;
        for (int i = 0; i < Bordo; ++i) {
            const QRect r = area.adjusted(i, i, -i - 1, -i - 1);
            painter.setPen(alto);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(basso);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }

    painter.setPen(isEnabled() ? QColor(Qt::black)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    const int premuto = isDown() ? 1 : 0;
    m_didascalia.disegna(painter, *this, zonaTesto().translated(premuto, premuto),
                         Qt::AlignCenter | Qt::TextWordWrap, text());
}
