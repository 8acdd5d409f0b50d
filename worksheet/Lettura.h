#pragma once

#include <string>
#include <string_view>

// A line of the sheet as a screen reader says it, in words: "15 diviso 3 uguale, quoto da trovare" for the
// pupils' "15 :  3 =     ", "15 diviso 3 uguale 5" for the teachers' "15 :  3 =     ( 5)"; where the answer
// is not the quotient the key says which term the pupils find. A text that is no such line is said as it
// stands, its runs of blanks made one.
std::string letturaRiga(std::string_view riga);
