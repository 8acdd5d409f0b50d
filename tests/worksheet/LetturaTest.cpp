#include "worksheet/Lettura.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Caso
{
    const char* riga;
    const char* detto;
};

// The lines exactly as the generator writes them, each kind of missing term on both sheets, and texts that
// are no such line.
TEST(LetturaRiga, SaysTheLineInWordsWithTheMissingTermWhereItStands)
{
    const Caso casi[] = {
        {"15 :  3 =     ", "15 diviso 3 uguale, quoto da trovare"},
        {"15 :  3 =     ( 5)", "15 diviso 3 uguale 5"},
        {" . :  3 =  5", "dividendo da trovare, diviso 3 uguale 5"},
        {" . :  3 =  5  (15)", "15 diviso 3 uguale 5, dividendo da trovare"},
        {"15 :  . =  5", "15 diviso, divisore da trovare, uguale 5"},
        {"15 :  . =  5  ( 3)", "15 diviso 3 uguale 5, divisore da trovare"},
        {"99 : 11 =     ( 9)", "99 diviso 11 uguale 9"},
        {" 1 :  1 =     ", "1 diviso 1 uguale, quoto da trovare"},
        {"", ""},
        {"  testo   qualunque ", "testo qualunque"},
        {"15 :  3 =  5", "15 : 3 = 5"},
        {" . :  . =  5", ". : . = 5"},
        {"15 :  3 =     ( 5", "15 : 3 = ( 5"},
        {"a :  3 =     ", "a : 3 ="},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(letturaRiga(caso.riga), caso.detto) << '"' << caso.riga << '"';
}

} // namespace
