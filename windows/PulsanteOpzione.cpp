/*
 * Lays out indicator and caption itself, borrowing from the style only their measures and the
 * drawing of the indicator and focus frame.
 */
#include "PulsanteOpzione.h"

#include "Disegno.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

PulsanteOpzione::PulsanteOpzione(QWidget* contenitore, const QString& nome, const QString& testo)
    : QRadioButton(testo, contenitore)
{
    setObjectName(nome);
}

void PulsanteOpzione::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    // The style's indicator follows the window's zoom as the caption does, or the caption wraps once more.
    const double zoom = zoomDelDisegno(*this);
    const int larghezza =
        qRound(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opzione, this) * zoom);
    const int altezza =
        qRound(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opzione, this) * zoom);
    const int spazio =
        qRound(style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opzione, this) * zoom);

    QStyleOptionButton indicatore = opzione;
    // Centred on the full height, however many lines the caption takes: in a height of 36, an
    // indicator of 12 starts at 12.
    indicatore.rect = QRect(1, (height() - altezza) / 2, larghezza, altezza);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatore);

    const QRect zonaTesto = rect().adjusted(1 + larghezza + spazio, 0, 0, 0);
    // drawText reports here the area the wrapped caption really covers, so the focus frame fits
    // the text and not the whole zone beside the indicator.
    QRect occupato;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(zonaTesto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text(), &occupato);
    if (hasFocus()) {
        QStyleOptionFocusRect fuoco;
        fuoco.initFrom(this);
        fuoco.rect = occupato.adjusted(-1, 0, 1, 0).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, fuoco);
    }
}

// The base class asks the style for its click area, which takes no account of the layout painted
// here.
bool PulsanteOpzione::hitButton(const QPoint& posizione) const
{
    return rect().contains(posizione);
}
