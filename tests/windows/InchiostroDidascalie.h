#pragma once

#include "windows/PulsanteColorato.h"
#include "windows/PulsanteOpzione.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

// What a control draws in its caption's box, as the screen shows it: a caption cut by the box leaves its ink
// on the box's edge. A pixel is ink where it is dark, as the black caption is on every light ground.
struct Inchiostro
{
    bool dentro = false;
    bool sulBordo = false;
};

inline Inchiostro inchiostroDellaDidascalia(QWidget& controllo, const QRect& zona, bool centrata)
{
    const QImage immagine = controllo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double densita = immagine.devicePixelRatio();
    const int sinistra = qRound(zona.left() * densita), alto = qRound(zona.top() * densita);
    const int destra = qRound((zona.left() + zona.width()) * densita) - 1;
    const int basso = qRound((zona.top() + zona.height()) * densita) - 1;
    Inchiostro trovato;
    for (int y = alto; y <= basso; ++y)
        for (int x = sinistra; x <= destra; ++x) {
            if (qGray(immagine.pixel(x, y)) >= 96)
                continue;
            trovato.dentro = true;
            // A caption set at the left may start on the box's left edge.
            if (y == alto || y == basso || x == destra || (centrata && x == sinistra))
                trovato.sulBordo = true;
        }
    return trovato;
}

// Each option's and coloured button's caption is whole in its box, at the zoom and scale the window has.
inline void didascalieIntere(QWidget* finestra)
{
    ASSERT_NE(finestra, nullptr);
    int controlli = 0;
    for (auto* opzione : finestra->findChildren<PulsanteOpzione*>()) {
        const Inchiostro inchiostro = inchiostroDellaDidascalia(*opzione, opzione->zonaTesto(), false);
        EXPECT_TRUE(inchiostro.dentro && !inchiostro.sulBordo) << opzione->objectName().toStdString();
        ++controlli;
    }
    for (auto* pulsante : finestra->findChildren<PulsanteColorato*>()) {
        if (!pulsante->isVisible())
            continue;
        const Inchiostro inchiostro = inchiostroDellaDidascalia(*pulsante, pulsante->zonaTesto(), true);
        EXPECT_TRUE(inchiostro.dentro && !inchiostro.sulBordo) << pulsante->objectName().toStdString();
        ++controlli;
    }
    EXPECT_GT(controlli, 0);
}
