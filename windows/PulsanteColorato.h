#pragma once

#include <QColor>
#include <QPushButton>

// A push button in the graphical style: filled with its own colour, a raised edge that sinks while it is
// pressed, a black edge while it has the focus, the caption centred in black.
class PulsanteColorato : public QPushButton
{
public:
    PulsanteColorato(QWidget* contenitore, const QString& testo, QColor colore);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor m_colore;
};
