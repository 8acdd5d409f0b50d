/*
 * Paints the whole button without the style, from back to front: the fill, then the edge, then the
 * caption, each from the button's state at that moment.
 */
#include "PulsanteColorato.h"

#include <QPainter>

PulsanteColorato::PulsanteColorato(QWidget* contenitore, const QString& testo, QColor colore)
    : QPushButton(testo, contenitore), m_colore(colore)
{
}

void PulsanteColorato::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_colore);

    constexpr int bordo = 2;
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, bordo, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its line, so insetting by half its width, 1 of 2, keeps the whole
        // edge inside the button.
        painter.drawRect(QRectF(area).adjusted(bordo / 2.0, bordo / 2.0, -bordo / 2.0, -bordo / 2.0));
    } else {
        const QColor chiaro = m_colore.lighter(135);
        const QColor scuro = m_colore.darker(165);
        const QColor& alto = isDown() ? scuro : chiaro;
        const QColor& basso = isDown() ? chiaro : scuro;
        for (int i = 0; i < bordo; ++i) {
            const QRect r = area.adjusted(i, i, -i - 1, -i - 1);
            painter.setPen(alto);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            // Drawn second, so these lines take the two corners they share with the first pair.
            painter.setPen(basso);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }

    painter.setPen(isEnabled() ? QColor(Qt::black)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    // A focused button keeps its black edge while pressed, so this shift is then the only sign of
    // the press.
    const QRect testo =
        area.adjusted(bordo + 1, bordo, -bordo - 1, -bordo).translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    painter.drawText(testo, Qt::AlignCenter | Qt::TextWordWrap, text());
}
