/*
 * With only fonts incompatible with Courier on offer, this test shows that QtPrinter lists neither
 * accepted name and that the pupils' print ends in the font message, with no PDF written.
 */
#include "runtime/printer/QtPrinter.h"

#include "tests/support/SchedaDiProva.h"
#include "tests/support/StampaDiProva.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// Runs with FONTCONFIG_FILE naming a configuration that offers no face compatible with Courier.
TEST(QtPrinterWithoutCourier, ListsNeitherNameAndThePrintGivesTheFontMessage)
{
    // With no fonts at all the two checks on the list would pass without proving anything, so some
    // family must exist first.
    ASSERT_FALSE(QFontDatabase::families().isEmpty()) << "the test's font configuration offers no font";
    const QStringList elenco = QtPrinter::fontFamilies();
    EXPECT_FALSE(elenco.contains("Courier"));
    EXPECT_FALSE(elenco.contains("Courier New"));

    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString file = cartella.filePath("scheda.pdf");
    QtPrinter stampante(file);
    StampaDiProva foglio;
    preparaScheda(foglio.impostazioni, foglio.scheda, 12, 10, false);

    foglio.premi(Pulsante::Alunni, stampante);

    // ElementsAre also fails on a second message.
    EXPECT_THAT(foglio.messaggi.testi, ElementsAre("Devi installare il font Courier o il font Courier New"));
    EXPECT_FALSE(QFile::exists(file)) << "nothing may be printed";
}

} // namespace
