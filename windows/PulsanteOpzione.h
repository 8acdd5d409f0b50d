#pragma once

#include "Didascalia.h"

#include <QRadioButton>

// An option button that wraps its caption within its fixed size, draws it whole there, and answers to a
// click anywhere on it.
class PulsanteOpzione : public QRadioButton
{
    Q_OBJECT

public:
    PulsanteOpzione(QWidget* contenitore, const QString& nome, const QString& testo);

    // Where the caption is drawn: right of the circle, the whole height of the button.
    QRect zonaTesto() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& posizione) const override;

private:
    // The style's circle and its gap to the caption, at the window's zoom as the caption is, or the caption
    // wraps once more.
    QRect zonaIndicatore() const;
    int spazio() const;

    Didascalia m_didascalia;
};
