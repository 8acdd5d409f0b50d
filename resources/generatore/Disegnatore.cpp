/*
 * Draws a 300 by 300 title picture, a square icon of the side asked for, and a 16-colour reduction
 * of the 32-pixel icon. Text becomes painter paths, so it can be centred by its real outline and
 * filled like any other shape. The title collects the rectangles taken up by its word and its
 * division lines, and spargiPuntini scatters dots outside them from a fixed seed. The reduction
 * starts from icona(32) and maps it pixel by pixel to a fixed palette.
 */
#include "Disegnatore.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

const QColor arancioRosso(0xF0, 0x46, 0x1E);
const QColor arancioScuro(0x9C, 0x24, 0x08);
const QColor blu(0x1E, 0x50, 0xD2);
const QColor verde(0x1E, 0x96, 0x32);
const QColor ocra(0xC8, 0x8C, 0x14);

const std::array<QColor, 7> coloriPuntini = {
    QColor(0xF0, 0x46, 0x1E), QColor(0xFF, 0xC8, 0x00), QColor(0x32, 0xB4, 0x46), QColor(0x28, 0x78, 0xF0),
    QColor(0xE6, 0x50, 0xB4), QColor(0x8C, 0x50, 0xDC), QColor(0x00, 0xB4, 0xC8)};

QFont carattere(qreal pixel)
{
    QFont font("Liberation Sans");
    font.setBold(true);
    // A size in pixels does not vary with the screen's resolution as points would. It must be
    // whole, so 12.5 becomes 13.
    font.setPixelSize(qRound(pixel));
    return font;
}

QPainterPath testo(const QString& parole, const QFont& font, QPointF centroBase)
{
    QPainterPath percorso;
    percorso.addText(0, 0, font, parole);
    const QRectF r = percorso.boundingRect();
    // Only x is centred; y is the baseline, so signs of different heights, such as a colon and a
    // digit, stand on the same line.
    percorso.translate(centroBase.x() - r.center().x(), centroBase.y());
    return percorso;
}

// Small dots scattered over the ground, kept off the drawn figures.
void spargiPuntini(QPainter& p, const QRectF& area, int quanti, qreal raggioMin, qreal raggioMax,
                   const std::vector<QRectF>& liberi, std::uint32_t seme)
{
    std::mt19937 caso(seme);
    // Gives a value from 0 to 1, both included.
    auto frazione = [&caso] { return static_cast<qreal>(caso()) / static_cast<qreal>(std::mt19937::max()); };
    std::vector<QPointF> posati;
    int tentativi = 0;
    // The cap on attempts ends the loop when free space runs short: for 110 dots it allows 5500
    // tries, and then fewer dots are drawn.
    while (static_cast<int>(posati.size()) < quanti && tentativi++ < quanti * 50) {
        const qreal raggio = raggioMin + (raggioMax - raggioMin) * frazione();
        // The centre keeps one radius away from the edges, so the whole dot stays inside: radius 2
        // in an area from 4 to 296 gives x from 6 to 294.
        const QPointF c(area.left() + raggio + (area.width() - 2 * raggio) * frazione(),
                        area.top() + raggio + (area.height() - 2 * raggio) * frazione());
        const QRectF box(c.x() - raggio, c.y() - raggio, 2 * raggio, 2 * raggio);
        bool libero = true;
        for (const QRectF& r : liberi)
            libero = libero && !r.intersects(box);
        // The spacing goes by the largest radius, whatever the two dots measure: at 3.6 the
        // centres are more than 11.52 apart, which leaves over 4.32 between the edges.
        for (const QPointF& q : posati)
            libero = libero && QLineF(q, c).length() > 3.2 * raggioMax;
        if (!libero)
            continue;
        posati.push_back(c);
        p.setPen(Qt::NoPen);
        // A kept dot takes one draw more than a rejected one. Adding or removing a draw in this
        // loop moves the dots that come after.
        p.setBrush(coloriPuntini[caso() % coloriPuntini.size()]);
        p.drawEllipse(c, raggio, raggio);
    }
}

void disegnaTitolo(QPainter& p, const QPainterPath& parola, qreal bordo)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow comes first so that the word covers it; a border of 2.5 shifts it by 3.75 right
    // and down.
    p.drawPath(parola.translated(bordo * 1.5, bordo * 1.5));
    p.setPen(QPen(arancioScuro, bordo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(arancioRosso);
    p.drawPath(parola);
}

} // namespace

QImage Disegnatore::titolo()
{
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QPainterPath parola = testo("SPARTIX", carattere(66), QPointF(150, 84));
    // The margins make room for what disegnaTitolo paints beyond the path: half the border all
    // round, and the shadow to the right and below.
    std::vector<QRectF> liberi = {parola.boundingRect().adjusted(-6, -6, 8, 8)};

    // Each division line in five columns, so the signs stand one under the other.
    struct Riga
    {
        std::array<QString, 3> termini;
        QColor colore;
    };
    const std::array<Riga, 3> righe = {Riga{{"12", "4", "?"}, blu}, Riga{{"?", "3", "5"}, verde},
                                       Riga{{"18", "?", "6"}, ocra}};
    const QFont cifre = carattere(40);
    const QFontMetricsF misure(cifre);
    const std::array<qreal, 5> colonne = {76, 118, 154, 194, 236};
    const qreal altezzaCifra = misure.capHeight();

    for (std::size_t i = 0; i < righe.size(); ++i) {
        // The three baselines fall at 160, 218 and 276.
        const qreal base = 160 + 58 * static_cast<qreal>(i);
        const std::array<QString, 5> parti = {righe[i].termini[0], ":", righe[i].termini[1], "=",
                                              righe[i].termini[2]};
        for (std::size_t c = 0; c < parti.size(); ++c) {
            const QPainterPath segno = testo(parti[c], cifre, QPointF(colonne[c], base));
            if (parti[c] == "?") {
                // The missing term sits in a tinted box, like the blank the pupil fills in.
                const QRectF casella(colonne[c] - 20, base - altezzaCifra - 9, 40, altezzaCifra + 18);
                QColor tinta = righe[i].colore;
                tinta.setAlpha(40);
                p.setPen(QPen(righe[i].colore, 2, Qt::DashLine));
                p.setBrush(tinta);
                p.drawRoundedRect(casella, 7, 7);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(righe[i].colore);
            p.drawPath(segno);
        }
        // Spans x from 32 to 260, reaching further out on the left, where the first column holds
        // two-digit numbers.
        liberi.push_back(QRectF(colonne[0] - 44, base - altezzaCifra - 14, colonne[4] - colonne[0] + 68,
                                altezzaCifra + 28));
    }

    // Runs once liberi holds the word and all the lines; a figure added later would not be kept
    // free of dots.
    spargiPuntini(p, QRectF(4, 4, 292, 292), 110, 2.0, 3.6, liberi, 1997);
    disegnaTitolo(p, parola, 2.5);
    return img;
}

QImage Disegnatore::icona(int lato)
{
    QImage img(lato, lato, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are on a 32-unit grid whatever the side: at 64, one unit covers two
    // pixels.
    p.scale(lato / 32.0, lato / 32.0);

    // A white tile framed in the title's orange-red, with the name's S and a division's missing term;
    // edges lie on the 32-pixel grid so the small icon stays crisp.
    p.setPen(QPen(arancioScuro, 1));
    p.setBrush(Qt::white);
    // A pen 1 wide centred on 0.5 covers exactly the pixels from 0 to 1 at side 32, so the
    // straight edges are not blurred.
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4.5, 4.5);
    QPainterPath fascia;
    // The two shapes overlap between y 7 and 12. The winding rule keeps the overlap filled, where
    // the default odd-even rule would cut it out; the plain rectangle squares off the band's lower
    // corners.
    fascia.setFillRule(Qt::WindingFill);
    fascia.addRoundedRect(QRectF(1, 1, 30, 11), 4, 4);
    fascia.addRect(QRectF(1, 7, 30, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(arancioRosso);
    p.drawPath(fascia.simplified());

    p.setBrush(Qt::white);
    p.drawPath(testo("S", carattere(12.5), QPointF(16, 11)));

    p.setBrush(verde);
    p.drawEllipse(QRectF(6, 15, 5, 5));
    p.drawEllipse(QRectF(6, 24, 5, 5));
    p.setBrush(blu);
    p.drawPath(testo("?", carattere(22), QPointF(21.5, 29.5)));
    return img;
}

QImage Disegnatore::iconaSediciColori()
{
    const QImage piena = icona(32);
    const std::array<QRgb, 16> tavolozza = {qRgba(0, 0, 0, 0),
                                            qRgb(0xFF, 0xFF, 0xFF),
                                            arancioRosso.rgb(),
                                            arancioScuro.rgb(),
                                            blu.rgb(),
                                            verde.rgb(),
                                            ocra.rgb(),
                                            qRgb(0xF8, 0xA8, 0x90),
                                            qRgb(0x9C, 0xB4, 0xF0),
                                            qRgb(0x9C, 0xD2, 0xA6),
                                            qRgb(0xC8, 0x70, 0x5A),
                                            qRgb(0x60, 0x80, 0xDC),
                                            qRgb(0x60, 0xB4, 0x70),
                                            qRgb(0xD8, 0xD8, 0xD8),
                                            qRgb(0x80, 0x80, 0x80),
                                            qRgb(0x40, 0x20, 0x10)};
    QImage ridotta(32, 32, QImage::Format_Indexed8);
    ridotta.setColorTable(QList<QRgb>(tavolozza.begin(), tavolozza.end()));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The picture is stored premultiplied, while the blend below multiplies by alpha
            // itself and so needs plain colours.
            const QRgb px = qUnpremultiply(piena.pixel(x, y));
            // The palette has no partial transparency: alpha below 110 takes the clear entry 0,
            // and anything above is treated as opaque.
            if (qAlpha(px) < 110) {
                ridotta.setPixel(x, y, 0);
                continue;
            }
            // Composite over white, then take the nearest colour of the palette.
            const int a = qAlpha(px);
            // At alpha 255 the colour is unchanged; a channel of 0 at alpha 128 gives 255 * 127 /
            // 255 = 127.
            const int r = (qRed(px) * a + 255 * (255 - a)) / 255;
            const int g = (qGreen(px) * a + 255 * (255 - a)) / 255;
            const int b = (qBlue(px) * a + 255 * (255 - a)) / 255;
            int migliore = 1;
            int distanza = INT32_MAX;
            // Starts at 1 so that a visible pixel cannot fall on the transparent entry.
            for (int i = 1; i < 16; ++i) {
                const int dr = r - qRed(tavolozza[i]);
                const int dg = g - qGreen(tavolozza[i]);
                const int db = b - qBlue(tavolozza[i]);
                // Squared differences, with green weighing most and blue least. The largest
                // possible sum is 9 * 255 * 255 = 585225, well within an int. On a tie the lower
                // index stays.
                const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < distanza) {
                    distanza = d;
                    migliore = i;
                }
            }
            ridotta.setPixel(x, y, static_cast<uint>(migliore));
        }
    }
    return ridotta;
}
