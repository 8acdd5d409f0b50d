#include "infosito/FinestraInformazioni.h"

#include "tests/support/FattiDelFoglioAttesi.h"
#include "worksheet/Preset.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class FinestraInformazioniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_finestra = std::make_unique<FinestraInformazioni>();
        m_finestra->show();
        // show() only asks for the window; waiting until it is exposed lets the tests click in it
        // and use its native handle.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_finestra.get()));
    }

    void TearDown() override { m_finestra.reset(); }

    QString testo(const char* nome) const
    {
        // A label that isn't found reads as an empty string, so the phrase check fails with its
        // message instead of dereferencing null.
        const auto* etichetta = m_finestra->findChild<QLabel*>(nome);
        return etichetta ? etichetta->text() : QString();
    }

    std::unique_ptr<FinestraInformazioni> m_finestra;
};

// A phrase need only occur somewhere in the label's text, so one label may have several rows.
struct Frase
{
    const char* etichetta;
    const char* contiene;
};

// What a teacher must be able to read, with the captions' own blanks.
const Frase frasi[] = {
    {"LblVersione", "Versione " SPARTIX_VERSIONE},
    {"LblAScopo", "scuola primaria"},
    {"LblPassi", "VISUALIZZA SCHEDA ALUNNI"},
    {"LblPassi", "STAMPA SCHEDA"},
    {"LblTipi", "\"Calcolo del quoto\""},
    {"LblTipi", "\"Calcolo del dividendo o divisore\""},
    {"LblTipi", "\"Calcolo del dividendo , divisore, quoto secondo causalità\""},
};

TEST_F(FinestraInformazioniTest, ShowsItsTextsIconAndTitle)
{
    EXPECT_EQ(m_finestra->windowTitle(), "Informazioni su Spartix");
    EXPECT_FALSE(m_finestra->windowIcon().isNull());
    EXPECT_FALSE(m_finestra->findChild<QLabel*>("ImgTitolo")->pixmap().isNull());
    for (const Frase& f : frasi)
        EXPECT_TRUE(testo(f.etichetta).contains(QString::fromUtf8(f.contiene)))
            << f.etichetta << " non contiene: " << f.contiene;
}

// What it says of the sheet, each range with its button's caption and own blanks: a
// changed bound or count shows here too.
TEST_F(FinestraInformazioniTest, StatesTheSheetsFactsAsWorksheetHasThem)
{
    const FattiDelFoglioAttesi fatti = fattiDelFoglioAttesi(true);
    std::vector<std::pair<const char*, std::string>> attesi{
        {"LblAScopo", fatti.divisioni + " esatte"},
        {"LblAScopo", fatti.esercizi},
        {"LblAScopo", fatti.fattori},
        {"LblPassi", fatti.eserciziSelezionabili},
        {"LblPassi", fatti.operazioniSelezionabili},
    };
    for (std::size_t i = 0; i < PresetIntervalli.size(); ++i)
        attesi.emplace_back("LblIntervalli", "\"" + std::string(PresetIntervalli[i].didascalia) +
                                                 "\": dividendi " + fatti.intervalli[i]);
    for (const auto& [etichetta, fatto] : attesi)
        EXPECT_TRUE(testo(etichetta).contains(QString::fromStdString(fatto)))
            << etichetta << " non contiene: " << fatto;
    EXPECT_EQ(testo("LblIntervalli").count('\n') + 1, static_cast<qsizetype>(PresetIntervalli.size()));
}

TEST_F(FinestraInformazioniTest, ChiudiClosesTheWindow)
{
    auto* chiudi = m_finestra->findChild<QPushButton*>("CmdChiudi");
    ASSERT_NE(chiudi, nullptr);
    EXPECT_EQ(chiudi->text(), "Chiudi");
    QTest::mouseClick(chiudi, Qt::LeftButton);
    EXPECT_FALSE(m_finestra->isVisible());
}

TEST_F(FinestraInformazioniTest, TheCloseBoxClosesTheWindow)
{
    // Closes the native window behind the widget, the route a window manager's close request
    // takes, rather than the widget's own button.
    m_finestra->windowHandle()->close();
    EXPECT_FALSE(m_finestra->isVisible());
}

} // namespace
