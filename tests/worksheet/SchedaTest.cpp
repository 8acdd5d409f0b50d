/*
 * Checks the bounds of the text table, rows 0 to 30 and columns 0 to 10, and that cells inside
 * them do not share storage. Bad indices must throw on writing and on reading.
 */
#include "worksheet/Scheda.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Indici
{
    int esercizio;
    int elemento;
};

class IndexOutsideTheTable : public ::testing::TestWithParam<Indici>
{
};

TEST_P(IndexOutsideTheTable, IsRefusedWithAnErrorNamingTheIndex)
{
    TabellaTesti tabella;
    const auto [esercizio, elemento] = GetParam();
    try {
        tabella(esercizio, elemento) = "x";
        FAIL() << "no error for " << esercizio << ", " << elemento;
    } catch (const IndiceFuoriLimiti& errore) {
        EXPECT_EQ(errore.esercizio(), esercizio);
        EXPECT_EQ(errore.elemento(), elemento);
        const std::string testo = errore.what();
        EXPECT_NE(testo.find(std::to_string(esercizio)), std::string::npos) << testo;
        EXPECT_NE(testo.find(std::to_string(elemento)), std::string::npos) << testo;
    }
    // The const overload is a separate function, so its bounds check needs its own test.
    const TabellaTesti& sola = tabella;
    EXPECT_THROW((void)sola(esercizio, elemento), IndiceFuoriLimiti);
}

// The pair 4, 11 needs a check of each index: flattened at 11 per row it gives 55, well inside the
// 341 cells.
INSTANTIATE_TEST_SUITE_P(Edges, IndexOutsideTheTable,
                         ::testing::Values(Indici{-1, 0}, Indici{31, 5}, Indici{4, 11}, Indici{0, -1},
                                           Indici{40000, 3}));

TEST(TabellaTesti, CornersAreCellsOfTheirOwnAndStartEmpty)
{
    TabellaTesti tabella;
    EXPECT_EQ(tabella(30, 10), "");
    tabella(0, 0) = "a";
    tabella(30, 10) = "b";
    // Neighbours in row order: at 11 per row they fall on 21 and 22, but a row width of 10 would
    // put both on 20.
    tabella(1, 10) = "c";
    tabella(2, 0) = "d";
    EXPECT_EQ(tabella(0, 0), "a");
    EXPECT_EQ(tabella(30, 10), "b");
    EXPECT_EQ(tabella(1, 10), "c");
    EXPECT_EQ(tabella(2, 0), "d");
    EXPECT_EQ(tabella(0, 10), "");
}

} // namespace
