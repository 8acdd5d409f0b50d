/*
 * Lays out and paints a radio button by itself, so that the indicator and its gap grow with the
 * zoom of the design. The text area is derived from the indicator area, and paintEvent uses both,
 * so a change to the indicator moves the caption too.
 */
#include "PulsanteOpzione.h"

#include "Disegno.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr int TestoOpzione = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

PulsanteOpzione::PulsanteOpzione(QWidget* contenitore, const QString& nome, const QString& testo)
    : QRadioButton(testo, contenitore)
{
    setObjectName(nome);
}

QRect PulsanteOpzione::zonaIndicatore() const
{
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const double zoom = zoomDelDisegno(*this);
    const int larghezza =
        qRound(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opzione, this) * zoom);
    const int altezza =
        qRound(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opzione, this) * zoom);
    // With a 13 pixel indicator, zoom 1.5 and height 40, the size is 19.5 rounded to 20 and the
    // top is (40 - 20) / 2 = 10.
    return {1, (height() - altezza) / 2, larghezza, altezza};
}

int PulsanteOpzione::spazio() const
{
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    return qRound(style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opzione, this) *
                  zoomDelDisegno(*this));
}

QRect PulsanteOpzione::zonaTesto() const
{
    // right() is the last column inside the indicator, hence the + 1 to step past it before the
    // gap.
    return rect().adjusted(zonaIndicatore().right() + 1 + spazio(), 0, 0, 0);
}

void PulsanteOpzione::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton indicatore;
    initStyleOption(&indicatore);
    indicatore.rect = zonaIndicatore();
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatore);

    QRect occupato;
    painter.setPen(palette().color(QPalette::WindowText));
    m_didascalia.disegna(painter, *this, zonaTesto(), TestoOpzione, text(), &occupato);
    if (hasFocus()) {
        QStyleOptionFocusRect fuoco;
        fuoco.initFrom(this);
        fuoco.rect = occupato.adjusted(-1, 0, 1, 0).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, fuoco);
    }
}

bool PulsanteOpzione::hitButton(const QPoint& posizione) const
{
    // The whole rectangle answers the mouse, so clicks do not depend on the layout the style would
    // assume.
    return rect().contains(posizione);
}
