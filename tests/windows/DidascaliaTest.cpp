#include "windows/Didascalia.h"
#include "windows/Disegno.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Caso
{
    const char* nome;
    const char* testo;
    QSize zona;
    int flags;
    double densita;
    bool piuPiccolo;
};

constexpr int Opzione = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int Pulsante = Qt::AlignCenter | Qt::TextWordWrap;

class Didascalie : public ::testing::TestWithParam<Caso>
{
};

// Arial 8.25, as the options and the sheet window's buttons have it, in boxes the windows give it.
TEST_P(Didascalie, TheFaceIsTheLargestNoLargerThanTheDesignsWhoseInkStaysInTheBox)
{
    const Caso& caso = GetParam();
    const QFont disegno = carattere("Arial", 8.25);
    const QFont trovato = carattereCheEntra(disegno, caso.zona, caso.flags, caso.testo, 96, caso.densita);
    EXPECT_TRUE(inchiostroDentro(trovato, caso.zona, caso.flags, caso.testo, 96, caso.densita));
    if (!caso.piuPiccolo) {
        EXPECT_EQ(trovato, disegno);
        return;
    }
    const double pixelPerPunto = 96 / 72.0 * caso.densita;
    ASSERT_LT(trovato.pointSizeF(), disegno.pointSizeF());
    // A whole number of device pixels, and one more would not stay inside.
    const double pixel = trovato.pointSizeF() * pixelPerPunto;
    EXPECT_NEAR(pixel, std::round(pixel), 1e-6);
    QFont uno = trovato;
    uno.setPointSizeF((pixel + 1) / pixelPerPunto);
    if (uno.pointSizeF() < disegno.pointSizeF()) {
        EXPECT_FALSE(inchiostroDentro(uno, caso.zona, caso.flags, caso.testo, 96, caso.densita));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Didascalie,
    ::testing::Values(
        // The sheet window's boxes at the design's size.
        Caso{"OneLineWithRoomToSpare", "8 esercizi", {54, 15}, Opzione, 1, false},
        Caso{"ButtonCaption", "VISUALIZZA SCHEDA ALUNNI", {171, 32}, Pulsante, 1, false},
        Caso{"TwoLinesWhereTheyFit", "5 operazioni per esercizio", {64, 36}, Opzione, 1, false},
        // Three lines in a box for two: the last line's descender was cut.
        Caso{"ThreeLinesInABoxForTwo", "10 operazioni per esercizio", {64, 37}, Opzione, 1, true},
        // GNOME's Wayland at scale 2: "12 esercizi" wrapped onto two lines in a box for one, cut at both
        // ends.
        Caso{"WrappedAtScaleTwo", "12 esercizi", {47, 13}, Opzione, 2, true},
        Caso{"FourLinesAtScaleTwo", "10 operazioni per esercizio", {56, 32}, Opzione, 2, true},
        Caso{"AWordWiderThanTheBox", "esercizio", {30, 15}, Opzione, 1.25, true}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(Didascalia, AnImpossibleBoxStopsAtHalfTheFace)
{
    const QFont disegno = carattere("Arial", 8.25);
    const QFont trovato = carattereCheEntra(disegno, {4, 4}, Opzione, "esercizio", 96, 2);
    EXPECT_GE(trovato.pointSizeF(), disegno.pointSizeF() / 2);
    EXPECT_LT(trovato.pointSizeF(), disegno.pointSizeF());
}

TEST(Didascalia, InkOutsideTheBoxIsSeenOnEachSide)
{
    const QFont font = carattere("Arial", 8.25);
    const int riga = QFontMetrics(font).height();
    const int larghezza = QFontMetrics(font).horizontalAdvance("esercizio");
    // The whole word with room around it, then each side too close.
    EXPECT_TRUE(inchiostroDentro(font, {larghezza + 4, riga + 4}, Opzione, "esercizio", 96, 1));
    EXPECT_FALSE(inchiostroDentro(font, {larghezza - 3, riga + 4}, Opzione, "esercizio", 96, 1));
    EXPECT_FALSE(inchiostroDentro(font, {larghezza + 4, riga / 2}, Opzione, "esercizio", 96, 1));
    EXPECT_FALSE(inchiostroDentro(font, {larghezza + 4, riga + 4}, Qt::AlignLeft | Qt::AlignTop,
                                  "\nesercizio", 96, 1));
}

} // namespace
