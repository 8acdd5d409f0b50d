#include "runtime/printer/QtPrinter.h"

#include "runtime/printer/FileDelivery.h"

#include "tests/support/PaginaPdf.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        file = cartella.filePath(QStringLiteral("scheda.pdf"));
    }

    std::string percorso() const { return file.toStdString(); }

    QTemporaryDir cartella;
    QString file;
};

// Windows lists a bitmap "Courier" (coure.fon) that no printer can draw at the sheet's sizes.
TEST_F(QtPrinterTest, FontListIsTheSystemsFamiliesThatScaleThenTheClassicCourierNames)
{
    QStringList sistema;
    QStringList soloBitmap;
    for (const QString& famiglia : QFontDatabase::families())
        (QFontDatabase::isSmoothlyScalable(famiglia) ? sistema : soloBitmap).append(famiglia);
    const QStringList elenco = QtPrinter::fontFamilies();

    ASSERT_EQ(elenco.mid(0, sistema.size()), sistema);
    for (const QString& famiglia : soloBitmap)
        EXPECT_FALSE(elenco.contains(famiglia)) << famiglia.toStdString();
#ifdef _WIN32
    EXPECT_TRUE(sistema.contains("Courier New"));
#else
    // Both packages are installed by ./run and ./test, so both names must resolve to their face.
    EXPECT_EQ(elenco.mid(sistema.size()), QStringList({"Courier", "Courier New"}));
    EXPECT_TRUE(QFontInfo(QFont("Courier")).family().startsWith("Nimbus Mono"));
    EXPECT_EQ(QFontInfo(QFont("Courier New")).family(), "Liberation Mono");
#endif

    QtPrinter stampante(file);
    ASSERT_EQ(stampante.fontCount(), elenco.size());
    EXPECT_EQ(stampante.fontName(static_cast<int>(elenco.size()) - 1), elenco.back().toStdString());
    EXPECT_THROW(stampante.fontName(static_cast<int>(elenco.size())), PrinterError);
    EXPECT_THROW(stampante.fontName(-1), PrinterError);
}

TEST_F(QtPrinterTest, DroppedDocumentLeavesNothingAndTheNextStartsAfresh)
{
    QtPrinter stampante(file);
    stampante.setFontName("Courier");
    stampante.setFontSize(12);
    stampante.setCurrentX(1000);
    stampante.setCurrentY(1000);
    stampante.print("scartato");
    stampante.killDoc();
    // A dropped document must not leave even an empty file at the target path.
    EXPECT_FALSE(QFile::exists(file));

    stampante.setCurrentY(2000);
    stampante.print("tenuto");
    stampante.endDoc();

    const PaginaPdf pagina = leggiPdf(percorso());
    EXPECT_EQ(pagina.pagine, 1);
    // One word proves that "scartato" did not carry over into the second document.
    ASSERT_EQ(pagina.parole.size(), 1u);
    EXPECT_EQ(pagina.parole[0].testo, "tenuto");
}

TEST_F(QtPrinterTest, FailuresAreCatchablePrinterErrorsWithAClearText)
{
    QtPrinter senzaCartella(cartella.filePath("manca/scheda.pdf"));
    EXPECT_THROW(senzaCartella.setFontSize(0), PrinterError);
    // Succeeds although the folder "manca" is missing: the target path matters only when endDoc
    // delivers the document, so the error is expected there.
    senzaCartella.print("Cognome e nome:");
    try {
        senzaCartella.endDoc();
        FAIL() << "a document that cannot be written must fail";
    } catch (const PrinterError& errore) {
        EXPECT_THAT(errore.what(), ::testing::HasSubstr("manca/scheda.pdf"));
    }

    // After a failure the same printer still works once the cause is gone.
    ASSERT_TRUE(QDir(cartella.path()).mkdir("manca"));
    // The text is printed again because the new document must be complete by itself; one page
    // shows that the failed one was not added to it.
    senzaCartella.print("Cognome e nome:");
    senzaCartella.endDoc();
    EXPECT_EQ(leggiPdf(cartella.filePath("manca/scheda.pdf").toStdString()).pagine, 1);
}

// A queue's own paper of 20 x 20 mm with the margins CUPS assumes: nothing fits between them, and a page
// scaled to that room comes out upside down.
TEST_F(QtPrinterTest, PaperWithNoRoomInsideItsMarginsIsAFailureAndWritesNothing)
{
    const QPageLayout minuscola(QPageSize(QSizeF(20, 20), QPageSize::Millimeter), QPageLayout::Portrait,
                                QMarginsF(6.35, 12.7, 6.35, 12.7), QPageLayout::Millimeter);
    QtPrinter stampante(std::make_unique<FileDelivery>(file, minuscola));

    try {
        stampante.print("Cognome e nome:");
        FAIL() << "a page was begun on a paper with no room";
    } catch (const PrinterError& errore) {
        EXPECT_THAT(errore.what(), ::testing::HasSubstr("troppo piccola"));
    }
    stampante.endDoc();
    EXPECT_FALSE(QFile::exists(file));
}

// The PDF is the user's own new file: readable as the user's umask lets any new file be, not private.
// The user's file-creation mask is POSIX's.
#ifndef _WIN32
TEST_F(QtPrinterTest, DocumentGetsThePermissionsOfANewFileOfTheUser)
{
    const mode_t prima = umask(0);
    for (const auto& [maschera, permessi] : {std::pair{mode_t(022), QFile::Permissions(0x6644)},
                                             std::pair{mode_t(027), QFile::Permissions(0x6640)}}) {
        SCOPED_TRACE(maschera);
        umask(maschera);
        QtPrinter stampante(file);
        stampante.print("Cognome e nome:");
        stampante.endDoc();
        EXPECT_EQ(QFile::permissions(file), permessi);
    }
    umask(prima);
}
#endif

} // namespace
