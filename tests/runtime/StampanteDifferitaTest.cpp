/*
 * Exercises a printer that loads its print module on demand from a given folder. One test uses the
 * program's folder and looks for a Courier face, the other an empty folder, where requests must
 * fail with a PrinterError while killDoc stays harmless.
 */
#include "runtime/StampanteDifferita.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StampanteDifferita, LoadsThePrintModuleFromTheProgramsFolderAtTheFirstRequest)
{
    StampanteDifferita stampante(SPARTIX_CARTELLA_PROGRAMMA);
    stampante.killDoc(); // nothing loaded yet: nothing to drop
    const int quanti = stampante.fontCount();
    ASSERT_GT(quanti, 0);
    bool courier = false;
    // Either name is enough, and the loop also calls fontName for each valid index.
    for (int i = 0; i < quanti; ++i) {
        const std::string nome = stampante.fontName(i);
        courier = courier || nome == "Courier" || nome == "Courier New";
    }
    EXPECT_TRUE(courier) << "the module's printer lists the printer faces";
}

TEST(StampanteDifferita, WithoutItsModuleEveryRequestFailsWithAClearError)
{
    QTemporaryDir vuota;
    ASSERT_TRUE(vuota.isValid());
    // A module in the working folder is not the program's own: only the given folder counts.
    QTemporaryDir lavoro;
    // The decoy must really be there, or the test would pass without showing that the working
    // folder is ignored.
    ASSERT_TRUE(QFile::copy(QDir(SPARTIX_CARTELLA_PROGRAMMA).filePath(SPARTIX_FILE_MODULO),
                            QDir(lavoro.path()).filePath(SPARTIX_FILE_MODULO)));
    const QString prima = QDir::currentPath();
    QDir::setCurrent(lavoro.path());

    StampanteDifferita stampante(vuota.path());
    try {
        stampante.print("Cognome e nome:");
        ADD_FAILURE() << "printed without a print module";
    } catch (const PrinterError& errore) {
        EXPECT_NE(std::string(errore.what()).find("modulo di stampa"), std::string::npos) << errore.what();
    }
    // A second request must fail in the same way, not just the one that first tried to load.
    EXPECT_THROW(stampante.fontCount(), PrinterError);
    stampante.killDoc();
    // The working folder belongs to the whole process, so later tests would otherwise run in a
    // deleted folder.
    QDir::setCurrent(prima);
}

} // namespace
