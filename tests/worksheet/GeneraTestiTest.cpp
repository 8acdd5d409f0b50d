#include "tests/support/FattiDelFoglioAttesi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string leggi(const std::filesystem::path& percorso)
{
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> righe(const std::string& testo)
{
    std::vector<std::string> tutte;
    std::istringstream flusso(testo);
    for (std::string riga; std::getline(flusso, riga);)
        tutte.push_back(riga);
    return tutte;
}

// Characters, not bytes: "Lì" is two.
std::size_t caratteri(const std::string& riga)
{
    std::size_t n = 0;
    for (const char c : riga)
        n += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    return n;
}

// A sentence read whole wherever its lines were broken.
std::string suUnaRiga(std::string testo)
{
    for (char& c : testo)
        if (c == '\n')
            c = ' ';
    return testo;
}

// The lines a width binds: a manual page's comments (.\") are not text.
void entroLaLarghezza(const std::string& testo, std::size_t larghezza, const std::string& nome)
{
    for (const std::string& riga : righe(testo)) {
        if (riga.starts_with(".\\\""))
            continue;
        EXPECT_LE(caratteri(riga), larghezza) << nome << ": " << riga;
    }
}

// A text the build writes from its template, with what it states of the sheet and the width of its page
// (0: none, as in XML).
struct TestoGenerato
{
    const char* nome;
    const char* file;
    bool italiano;
    bool tuttiIFatti;
    std::size_t larghezza;
};

class GeneratedText : public ::testing::TestWithParam<TestoGenerato>
{
};

TEST_P(GeneratedText, StatesTheSheetsFactsWithinItsPagesWidth)
{
    const TestoGenerato& caso = GetParam();
    const std::string testo = leggi(std::filesystem::path(SPARTIX_TESTI_GENERATI) / caso.file);
    ASSERT_FALSE(testo.empty()) << caso.file;

    const FattiDelFoglioAttesi fatti = fattiDelFoglioAttesi(caso.italiano);
    std::vector<std::string> attesi{fatti.divisioni, fatti.esercizi};
    if (caso.tuttiIFatti) {
        attesi.insert(attesi.end(),
                      {fatti.fattori, fatti.eserciziSelezionabili, fatti.operazioniSelezionabili});
        attesi.insert(attesi.end(), fatti.intervalli.begin(), fatti.intervalli.end());
    }
    const std::string intero = suUnaRiga(testo);
    for (const std::string& fatto : attesi)
        EXPECT_NE(intero.find(fatto), std::string::npos) << caso.file << " does not say \"" << fatto << "\"";
    if (caso.larghezza > 0)
        entroLaLarghezza(testo, caso.larghezza, caso.file);
}

// The description's lines get a blank ahead of them in the control file, where Debian's tools show 80
// columns; the manual pages' source keeps the 78 it was written in.
INSTANTIATE_TEST_SUITE_P(
    Packaging, GeneratedText,
    ::testing::Values(TestoGenerato{"ItalianManualPage", "it/spartix.1", true, true, 78},
                      TestoGenerato{"EnglishManualPage", "en/spartix.1", false, true, 78},
                      TestoGenerato{"PackageDescription", "descrizione.txt", true, true, 79},
                      TestoGenerato{"Metainfo", "it.tavarno.spartix.metainfo.xml", true, false, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// A value longer than its line can hold is filled to the page's width, every word kept in its order,
// while a line that names nothing stays as it was written, however long.
TEST(GeneraTesti, FillsALineThatNamesAValueToThePagesWidth)
{
    const auto cartella = std::filesystem::path(::testing::TempDir()) / "genera-testi";
    std::filesystem::create_directories(cartella);
    const std::string scritta = "Una riga scritta a mano che supera la larghezza della pagina e resta così "
                                "come è stata scritta.";
    const std::string coda =
        "e dopo il valore le parole della riga, che con esso passano la larghezza della pagina.";
    std::ofstream(cartella / "modello.in") << ".TH PROVA 1\n"
                                           << scritta << "\nPrima @LUNGO@ " << coda << "\n.PP\n";
    std::string lungo;
    for (int i = 0; i < 40; ++i)
        lungo += " parola" + std::to_string(i);

    struct Caso
    {
        const char* genere;
        std::size_t larghezza;
    };
    for (const Caso caso : {Caso{"pagina", 78}, Caso{"descrizione", 79}}) {
        const auto uscita = cartella / (std::string(caso.genere) + ".out");
        const std::string comando = std::string("'") + SPARTIX_GENERA_TESTI + "' " + caso.genere + " it '" +
                                    (cartella / "modello.in").string() + "' '" + uscita.string() +
                                    "' 'LUNGO=" + lungo + "'";
        ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
        const std::vector<std::string> scritte = righe(leggi(uscita));
        ASSERT_GE(scritte.size(), 5u) << caso.genere;
        EXPECT_EQ(scritte.front(), ".TH PROVA 1");
        EXPECT_EQ(scritte[1], scritta);
        EXPECT_EQ(scritte.back(), ".PP");

        std::string riempite;
        for (std::size_t i = 2; i + 1 < scritte.size(); ++i) {
            EXPECT_LE(caratteri(scritte[i]), caso.larghezza) << caso.genere << ": " << scritte[i];
            riempite += (i > 2 ? " " : "") + scritte[i];
        }
        EXPECT_EQ(riempite, "Prima" + lungo + " " + coda) << caso.genere;
    }
}

} // namespace
