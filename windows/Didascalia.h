#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// Whether the ink of the text, drawn unclipped in a box of this size with these flags (alignment and text
// flags), in this face on a device of this resolution (logical dots per inch) and pixel ratio, stays inside
// the box, one device pixel clear of its top, bottom and right edges.
bool inchiostroDentro(const QFont& font, const QSize& zona, int flags, const QString& testo, int dpi,
                      double densita);

// The face the text is drawn whole in, in that box on that device: the face given where its ink stays
// inside (inchiostroDentro), otherwise the largest smaller one that does, one device pixel smaller at a time,
// down to half the face given (smaller than that nothing can be read, and the text is drawn as best it can).
QFont carattereCheEntra(const QFont& font, const QSize& zona, int flags, const QString& testo, int dpi,
                        double densita);

// A control's caption drawn whole in its box, in the face carattereCheEntra() gives for the control's own on
// the control's screen: faces do not shrink in proportion to a zoom or a screen's scale, so a caption that
// fits the design may overflow its box once zoomed or scaled. The face found is kept until something changes.
class Didascalia
{
public:
    // Draws the text in the box with these flags, clipped to the box; sets `occupato` to the rectangle the
    // text takes.
    void disegna(QPainter& painter, const QWidget& controllo, const QRect& zona, int flags,
                 const QString& testo, QRect* occupato = nullptr);

private:
    QFont m_chiesto;
    QSize m_zona;
    int m_flags = 0;
    QString m_testo;
    int m_dpi = 0;
    double m_densita = 0;
    QFont m_trovato;
};
