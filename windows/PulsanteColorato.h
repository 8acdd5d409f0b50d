#pragma once

#include "Didascalia.h"

#include <QColor>
#include <QPushButton>

// A push button in the graphical style: filled with its own colour, a raised edge that sinks while it is
// pressed, a black edge while it has the focus, the caption centred in black and whole.
class PulsanteColorato : public QPushButton
{
    Q_OBJECT

public:
    PulsanteColorato(QWidget* contenitore, const QString& testo, QColor colore);

    // Where the caption is drawn, inside the edge, while the button is up.
    QRect zonaTesto() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor m_colore;
    Didascalia m_didascalia;
};
