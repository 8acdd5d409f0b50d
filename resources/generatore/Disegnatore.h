#pragma once

#include <QImage>

// Draws the program's artwork: the title picture of the start window and the program icon.
class Disegnatore
{
public:
    // The 300 x 300 title picture.
    static QImage titolo();

    // The icon at full colour, side x side pixels.
    static QImage icona(int lato);

    // The 32 x 32 icon reduced to the sixteen colours of the icon palette.
    static QImage iconaSediciColori();
};
