/*
 * Finds a font size at which a caption's ink fits its box, by painting it off screen and looking
 * at the pixels. Didascalia::disegna() asks carattereCheEntra() for the face, which steps down
 * through the sizes while inchiostroDentro() rejects them. Since a trial paints and scans a whole
 * image, disegna() searches again only when an input it remembers has changed.
 */
#include "Didascalia.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>

bool inchiostroDentro(const QFont& font, const QSize& zona, int flags, const QString& testo, int dpi,
                      double densita)
{
    if (zona.isEmpty())
        return testo.isEmpty();
    // Room around the box for a line above or below it and for a word that runs past its right edge.
    const int margine = QFontMetrics(font).lineSpacing() + 2;
    const QRect dentro(margine, margine, zona.width(), zona.height());
    QImage immagine((QSizeF(zona + QSize(2 * margine, 2 * margine)) * densita).toSize(),
                    QImage::Format_ARGB32_Premultiplied);
    immagine.setDevicePixelRatio(densita);
    // Point sizes resolve against the image's own resolution, so it has to match the control's: 96
    // dpi gives 3780 dots per metre.
    const int puntiPerMetro = qRound(dpi / 0.0254);
    immagine.setDotsPerMeterX(puntiPerMetro);
    immagine.setDotsPerMeterY(puntiPerMetro);
    immagine.fill(Qt::transparent);
    {
        QPainter painter(&immagine);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(dentro, flags | Qt::TextDontClip, testo);
    }
    // The box in device pixels, less the clear pixel; a faint fringe of antialiasing is no ink.
    const int sinistra = qRound(dentro.left() * densita);
    const int alto = qRound(dentro.top() * densita) + 1;
    // With left 20, width 100 and ratio 1 the box covers columns 20 to 119, so ink may reach 118.
    const int destra = qRound((dentro.left() + zona.width()) * densita) - 2;
    const int basso = qRound((dentro.top() + zona.height()) * densita) - 2;
    for (int y = 0; y < immagine.height(); ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
        for (int x = 0; x < immagine.width(); ++x)
            if (qAlpha(riga[x]) >= 64 && (x < sinistra || x > destra || y < alto || y > basso))
                return false;
    }
    return true;
}

QFont carattereCheEntra(const QFont& font, const QSize& zona, int flags, const QString& testo, int dpi,
                        double densita)
{
    const double pixelPerPunto = dpi / 72.0 * densita;
    const double pixel = font.pointSizeF() * pixelPerPunto;
    QFont prova = font;
    // At 96 dpi and ratio 1, 10 points are 13.33 pixels: the sizes go 13, 12 and so on to 7, which
    // is returned untested. A face sized in pixels has a pointSizeF() of -1, so the loop never
    // starts and it comes back unchanged.
    for (double piuPiccolo = std::ceil(pixel) - 1;
         piuPiccolo >= pixel / 2 && !inchiostroDentro(prova, zona, flags, testo, dpi, densita); --piuPiccolo)
        prova.setPointSizeF(piuPiccolo / pixelPerPunto);
    return prova;
}

void Didascalia::disegna(QPainter& painter, const QWidget& controllo, const QRect& zona, int flags,
                         const QString& testo, QRect* occupato)
{
    const int dpi = controllo.logicalDpiY();
    const double densita = controllo.devicePixelRatioF();
    // The box's position is left out: a caption that only moves keeps its face.
    if (controllo.font() != m_chiesto || zona.size() != m_zona || flags != m_flags || testo != m_testo ||
        dpi != m_dpi || densita != m_densita) {
        m_chiesto = controllo.font();
        m_zona = zona.size();
        m_flags = flags;
        m_testo = testo;
        m_dpi = dpi;
        m_densita = densita;
        m_trovato = carattereCheEntra(m_chiesto, m_zona, flags, testo, dpi, densita);
    }
    painter.save();
    painter.setFont(m_trovato);
    painter.drawText(zona, flags, testo, occupato);
    painter.restore();
}
