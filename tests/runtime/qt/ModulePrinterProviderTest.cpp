/*
 * Checks that ModulePrinterProvider loads the print module at the first request for a printer and
 * from the given folder alone. One test prints a page to a PDF through the loaded module. The
 * others start from a folder with no module, or with a wrong library under its name, and expect a
 * PrinterError.
 */
#include "runtime/qt/ModulePrinterProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Whether the print module is mapped into this process.
bool moduleLoaded()
{
#ifdef _WIN32
    return GetModuleHandleW(L"" SPARTIX_FILE_MODULO) != nullptr;
#else
    // Linux lists each file mapped into the process here, so a loaded module shows up by its file
    // name.
    QFile maps("/proc/self/maps");
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly)) << "no map of the process to read";
    return maps.readAll().contains(SPARTIX_FILE_MODULO);
#endif
}

TEST(ModulePrinterProvider, LoadsThePrintModuleFromTheProgramsFolderAtTheFirstRequest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = QDir(folder.path()).filePath("scheda.pdf");
    ModulePrinterProvider provider(DeliveryChoice::pdfFile(file), SPARTIX_CARTELLA_PROGRAMMA);
    // Has to come before the first call of printer(), and needs a process in which nothing has
    // loaded the module yet.
    EXPECT_FALSE(moduleLoaded()) << "the print stack is loaded before the first print";
    IPrinter& printer = provider.printer();
    EXPECT_TRUE(moduleLoaded());
    EXPECT_EQ(&provider.printer(), &printer) << "one printer for the whole run";
    printer.killDoc(); // nothing printed yet: nothing to drop
    const int count = printer.fontCount();
    ASSERT_GT(count, 0);
    bool courier = false;
    for (int i = 0; i < count; ++i) {
        const std::string name = printer.fontName(i);
        courier = courier || name == "Courier" || name == "Courier New";
    }
    EXPECT_TRUE(courier) << "the module's printer lists the printer faces";

    // The page goes where the program chose, not to the module's own pick.
    printer.print("Cognome e nome:");
    printer.endDoc();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no page in the chosen file";
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(ModulePrinterProvider, WithoutItsModuleEveryRequestFailsWithAClearError)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // A module in the working folder is not the program's own: only the given folder counts.
    QTemporaryDir work;
    ASSERT_TRUE(QFile::copy(QDir(SPARTIX_CARTELLA_PROGRAMMA).filePath(SPARTIX_FILE_MODULO),
                            QDir(work.path()).filePath(SPARTIX_FILE_MODULO)));
    // The working folder belongs to the whole process, so it is put back at the end.
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());

    ModulePrinterProvider provider(DeliveryChoice::qtPrintPath(), empty.path());
    try {
        provider.printer();
        ADD_FAILURE() << "a printer without a print module";
    } catch (const PrinterError& error) {
        EXPECT_NE(std::string(error.what()).find("modulo di stampa"), std::string::npos) << error.what();
    }
    // A second request fails like the first: the failed load leaves no printer behind.
    EXPECT_THROW(provider.printer(), PrinterError);
    QDir::setCurrent(before);
}

// A wrong file put right again is found without restarting the program.
TEST(ModulePrinterProvider, ALibraryWithoutTheEntryPointIsLetGoAndTheRightFileThenLoads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(SPARTIX_FILE_MODULO);
    // A real library under the module's name: it can be loaded but lacks spartixCreatePrinter,
    // which the error must name.
    ASSERT_TRUE(QFile::copy(SPARTIX_ALTRA_LIBRERIA, path));
    ModulePrinterProvider provider(DeliveryChoice::qtPrintPath(), folder.path());
    try {
        provider.printer();
        ADD_FAILURE() << "a printer from a library that is not the print module";
    } catch (const PrinterError& error) {
        EXPECT_NE(std::string(error.what()).find("spartixCreatePrinter"), std::string::npos) << error.what();
    }

    // QFile::copy does not overwrite, so the wrong file has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(QDir(SPARTIX_CARTELLA_PROGRAMMA).filePath(SPARTIX_FILE_MODULO), path));
    // A pointer, because a reference could not be bound inside EXPECT_NO_THROW and used after it.
    IPrinter* printer = nullptr;
    EXPECT_NO_THROW(printer = &provider.printer());
    ASSERT_NE(printer, nullptr);
    EXPECT_GT(printer->fontCount(), 0);
}

} // namespace
