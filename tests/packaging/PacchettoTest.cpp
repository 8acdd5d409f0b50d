/*
 * Builds the Debian package with CPack and examines it without installing it: its file list, its
 * control fields and whether its declared dependencies cover what the binaries load. The fixture
 * makes a new package in a temporary folder for each test, and the queries go through dpkg-deb on
 * that file. The dependency test works backwards from the binaries to library paths and from those
 * to the packages owning them on the running system, so it needs a Debian-based system with those
 * libraries installed.
 */
#include "Installazione.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PacchettoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cartella.isValid());
        const Esito esito =
            esegui(SPARTIX_CPACK, {"-G", "DEB", "--config", SPARTIX_BUILD_DIR "/CPackConfig.cmake", "-B",
                                   m_cartella.path()});
        ASSERT_EQ(esito.codice, 0) << esito.uscita.toStdString();
        const QStringList pacchetti = QDir(m_cartella.path()).entryList({"*.deb"}, QDir::Files);
        // Exactly one package must come out, because the tests that follow examine only the first
        // one found.
        ASSERT_EQ(pacchetti.size(), 1) << esito.uscita.toStdString();
        m_deb = m_cartella.filePath(pacchetti.front());
    }

    QString campo(const QString& nome) const
    {
        // dpkg-deb ends the value with a newline, which would spoil the exact comparisons if it
        // weren't trimmed.
        return esegui("dpkg-deb", {"-f", m_deb, nome}).uscita.trimmed();
    }

    QSet<QString> dipendenze() const
    {
        QSet<QString> nomi;
        // Keeps the bare package name and drops the version condition: "libcups2 (>= 2.3)" becomes
        // "libcups2". Only the first name of an entry with alternatives is kept.
        for (const QString& voce : campo("Depends").split(',', Qt::SkipEmptyParts))
            nomi.insert(voce.trimmed().section(' ', 0, 0));
        return nomi;
    }

    QTemporaryDir m_cartella;
    QString m_deb;
};

// The Debian package that ships a file of the running system, as dpkg knows it.
QString pacchettoDi(const QString& file)
{
    const QString vero = QFileInfo(file).canonicalFilePath();
    // dpkg finds a file only under the path its package recorded, and with /lib linked to /usr/lib
    // the loader may report the other one. So the path is tried as given, with links resolved,
    // without a leading /usr and with one added: /usr/lib/libx.so is also looked up as
    // /lib/libx.so.
    for (QString candidato : {file, vero, QString(vero).remove(QRegularExpression("^/usr")), "/usr" + vero}) {
        const Esito esito = esegui("dpkg-query", {"-S", candidato});
        // The answer has the form "libc6:amd64: /path", so the text before the first colon is the
        // package name without its architecture. If no candidate is known, the result is empty.
        if (esito.codice == 0)
            return esito.uscita.section(':', 0, 0).trimmed();
    }
    return {};
}

TEST_F(PacchettoTest, ContieneIProgrammiIlLanciatoreLaVoceLeIconeEIMetadati)
{
    const Esito elenco = esegui("dpkg-deb", {"-c", m_deb});
    ASSERT_EQ(elenco.codice, 0) << elenco.uscita.toStdString();
    QSet<QString> file;
    // The listing looks like that of tar: the first character is d for a folder, and the path is
    // the last field. Folders are left out so that only files are compared.
    for (const QString& riga : elenco.uscita.split('\n', Qt::SkipEmptyParts))
        if (!riga.startsWith('d'))
            file.insert(riga.section(' ', -1));

    QSet<QString> attesi = {"./usr/bin/spartix",
                            "./usr/lib/spartix/infosito.exe",
                            "./usr/share/applications/" SPARTIX_ID ".desktop",
                            "./usr/share/icons/hicolor/32x32/apps/" SPARTIX_ID ".png",
                            "./usr/share/icons/hicolor/256x256/apps/" SPARTIX_ID ".png",
                            "./usr/share/metainfo/" SPARTIX_ID ".metainfo.xml"};
    if (SPARTIX_CON_PROGRAMMA) {
        attesi.insert("./usr/lib/spartix/spartix");
        attesi.insert("./usr/lib/spartix/libspartix_stampante.so");
    }
    // Comparing whole sets makes an unexpected file fail just as a missing one does.
    EXPECT_EQ(file, attesi) << elenco.uscita.toStdString();
}

TEST_F(PacchettoTest, SiChiamaSpartixConLaVersioneDelProgramma)
{
    EXPECT_EQ(campo("Package"), "spartix");
    EXPECT_EQ(campo("Version"), SPARTIX_VERSIONE);
    // The expected architecture is asked of the system, so the test isn't tied to one kind of
    // machine.
    EXPECT_EQ(campo("Architecture"), esegui("dpkg", {"--print-architecture"}).uscita.trimmed());
}

TEST_F(PacchettoTest, DipendeDaQuelloCheIProgrammiCaricanoEUsano)
{
    const QSet<QString> dichiarate = dipendenze();
    // What no library list shows: the faces the screen and the printer ask for, and the print queue.
    for (const char* necessario : {"fonts-liberation", "fonts-urw-base35", "libcups2", "libqt6printsupport6"})
        EXPECT_TRUE(dichiarate.contains(necessario))
            << necessario << " manca in: " << campo("Depends").toStdString();

    QTemporaryDir estratto;
    // Unpacks the files without installing the package or running its scripts, so the binaries
    // examined are the ones it ships.
    ASSERT_EQ(esegui("dpkg-deb", {"-x", m_deb, estratto.path()}).codice, 0);
    QStringList librerie;
    QDirIterator it(estratto.filePath("usr/lib/spartix"), QDir::Files);
    int programmi = 0;
    while (it.hasNext()) {
        const QString programma = it.next();
        // Two tools are combined: ldd tells where each library is found but lists indirect ones
        // too, while objdump names just the direct ones and gives no path.
        const Esito ldd = esegui("ldd", {programma});
        ASSERT_EQ(ldd.codice, 0) << ldd.uscita.toStdString();
        EXPECT_FALSE(ldd.uscita.contains("not found")) << ldd.uscita.toStdString();
        // Only the libraries the program names itself: theirs come with their own packages' dependencies.
        const Esito intestazioni = esegui("objdump", {"-p", programma});
        ASSERT_EQ(intestazioni.codice, 0) << intestazioni.uscita.toStdString();
        for (const QString& riga : intestazioni.uscita.split('\n')) {
            if (!riga.trimmed().startsWith("NEEDED"))
                continue;
            const QString nome = riga.trimmed().section(' ', -1);
            // Picks the path from a line such as "libcups.so.2 => /lib/libcups.so.2 (0x...)". The
            // name is escaped because dots and the plus signs of libstdc++ have a meaning in a
            // pattern.
            const QRegularExpression risolta("^\\s*" + QRegularExpression::escape(nome) + " => (\\S+)",
                                             QRegularExpression::MultilineOption);
            const auto trovata = risolta.match(ldd.uscita);
            EXPECT_TRUE(trovata.hasMatch()) << nome.toStdString() << " in " << ldd.uscita.toStdString();
            if (trovata.hasMatch())
                librerie << trovata.captured(1);
        }
        ++programmi;
    }
    // infosito.exe, and with the program the program itself and its print module.
    EXPECT_EQ(programmi, SPARTIX_CON_PROGRAMMA ? 3 : 1);
    // The plug-ins Qt loads at run time to open a window on the desktop and to reach CUPS.
    librerie << SPARTIX_QT_PLUGINS "/platforms/libqxcb.so"
             << SPARTIX_QT_PLUGINS "/printsupport/libcupsprintersupport.so";

    for (const QString& libreria : librerie) {
        const QString pacchetto = pacchettoDi(libreria);
        // An unowned library stops the test, as there is no package name to look for among the
        // dependencies.
        ASSERT_FALSE(pacchetto.isEmpty()) << "nessun pacchetto fornisce " << libreria.toStdString();
        // In a sanitizer build the binaries also need the sanitizers' runtime libraries, which
        // aren't required among the package's dependencies.
        if (SPARTIX_SANITIZE && (pacchetto.startsWith("libasan") || pacchetto.startsWith("libubsan")))
            continue;
        EXPECT_TRUE(dichiarate.contains(pacchetto))
            << libreria.toStdString() << " viene da " << pacchetto.toStdString()
            << ", che manca in: " << campo("Depends").toStdString();
    }
}

} // namespace
