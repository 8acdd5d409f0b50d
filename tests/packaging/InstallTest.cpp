/*
 * Installs the build tree into a temporary prefix and checks the result as a desktop would use it:
 * file layout, binary hardening, menu entry, icons and metadata. The base fixture repeats the
 * installation for each test, so a test may alter its files without touching another's. External
 * validators run as parameterized tests on the same fixture. When the main program is built, a
 * further fixture starts it through its launcher with a probe plug-in loaded, and the tests judge
 * the run by the notes the probe leaves in a results folder.
 */
#include "Installazione.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

namespace {

// The one stem behind the names of the desktop entry and the metainfo file; the metainfo must also
// name the entry by it.
const QString nomeId = SPARTIX_ID;

class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_prefisso.isValid());
        const Esito esito = installa(m_prefisso.path());
        // A fatal failure here makes GoogleTest skip the test body, and the command's output tells
        // why the installation failed.
        ASSERT_EQ(esito.codice, 0) << esito.uscita.toStdString();
    }

    QString percorso(const QString& relativo) const { return m_prefisso.filePath(relativo); }

    // The entry's keys, as a desktop environment reads them.
    std::map<QString, QString> vociDesktop() const
    {
        std::map<QString, QString> voci;
        for (const QString& riga : leggi(percorso("share/applications/" + nomeId + ".desktop")).split('\n')) {
            const qsizetype uguale = riga.indexOf('=');
            // Splits at the first equals sign only, so a value may hold more of them:
            // "Name=Spartix" has it at index 4 and gives "Name" and "Spartix". Group headers and
            // blank lines give -1 and are passed over, as is a line with an empty key. Groups
            // aren't told apart, so a key that occurs twice keeps its last value.
            if (uguale > 0)
                voci[riga.left(uguale)] = riga.mid(uguale + 1);
        }
        return voci;
    }

    QTemporaryDir m_prefisso;
};

TEST_F(InstallTest, TheProgramsShareTheirFolderAndTheLauncherIsOnPath)
{
    QStringList eseguibili = {"bin/spartix", "lib/spartix/infosito.exe"};
    if (SPARTIX_CON_PROGRAMMA)
        eseguibili << "lib/spartix/spartix";
    for (const QString& relativo : eseguibili) {
        const QFileInfo file(percorso(relativo));
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << relativo.toStdString();
    }
    if (SPARTIX_CON_PROGRAMMA) {
        EXPECT_TRUE(QFileInfo(percorso("lib/spartix/libspartix_printer.so")).isFile());
    }
    // Compares the whole listing, so any other file in bin fails the test, not just a second
    // program.
    EXPECT_EQ(QDir(percorso("bin")).entryList(QDir::Files), QStringList{"spartix"});
    EXPECT_FALSE(QFileInfo::exists(percorso("bin/infosito.exe")));
}

TEST_F(InstallTest, BinariesHaveNoRpathAndBindNow)
{
    const EsameBinari esame = esaminaBinari(percorso("lib/spartix"));
    // Checking the names of the binaries found keeps an empty folder from passing for one without
    // defects.
    EXPECT_EQ(esame.binari, binariAttesi());
    EXPECT_TRUE(esame.difetti.isEmpty()) << esame.difetti.join('\n').toStdString();
}

TEST_F(InstallTest, TheMenuEntryPointsAtTheLauncherAndTheIcons)
{
    // Not const, because operator[] inserts missing keys; an absent Type, Name or Comment then
    // reads as empty and fails its comparison.
    auto voci = vociDesktop();
    EXPECT_EQ(voci["Type"], "Application");
    EXPECT_EQ(voci["Name"], "Spartix");
    EXPECT_EQ(voci["Comment"], "Prepara e stampa schede di divisioni per la scuola primaria");
    EXPECT_TRUE(voci["Categories"].split(';').contains("Education")) << voci["Categories"].toStdString();
    EXPECT_TRUE(QFileInfo(percorso("bin/" + voci["Exec"])).isExecutable()) << voci["Exec"].toStdString();

    for (const int lato : {32, 256}) {
        // The first arg() fills both %1 marks, so 32 gives "32x32", and the second puts the
        // entry's Icon value in place of %2.
        const QString icona = QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(lato).arg(voci["Icon"]);
        const QImage immagine(percorso(icona));
        // An image that is missing or can't be decoded has size 0x0, so this also proves that the
        // icon exists and loads.
        EXPECT_EQ(immagine.size(), QSize(lato, lato)) << icona.toStdString();
    }
    const QString metainfo = leggi(percorso("share/metainfo/" + nomeId + ".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + nomeId + ".desktop</launchable>"));
    EXPECT_TRUE(metainfo.contains("<release version=\"" SPARTIX_VERSIONE "\""));
}

// One external checker and the file it judges. %1 in the file's path stands for nomeId, filled in
// when the test runs.
struct Validatore
{
    const char* nome;
    const char* programma;
    QStringList argomenti;
    const char* file;
};

// GoogleTest finds this overload by the argument's type and prints the program's name for a
// parameter rather than its raw bytes.
void PrintTo(const Validatore& v, std::ostream* os)
{
    *os << v.programma;
}

class ValidatorTest : public InstallTest, public ::testing::WithParamInterface<Validatore>
{
};

TEST_P(ValidatorTest, Approves)
{
    const Validatore& v = GetParam();
    // The arguments are copied because the parameter is const and << appends the file's path to
    // the list. A validator that can't be started leaves the code at -1, so a missing tool fails
    // the test too.
    const Esito esito =
        esegui(v.programma, QStringList(v.argomenti) << percorso(QString(v.file).arg(nomeId)));
    EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Validators, ValidatorTest,
    ::testing::Values(
        Validatore{"desktop", "desktop-file-validate", {}, "share/applications/%1.desktop"},
        Validatore{"appstream", "appstreamcli", {"validate", "--no-net"}, "share/metainfo/%1.metainfo.xml"}),
    [](const auto& info) { return std::string(info.param.nome); });

#if SPARTIX_CON_PROGRAMMA

// Waits for a line in the probe's notes of one program.
QString attendiNote(const QString& file, const QString& riga, int attesaMs)
{
    // Reads the whole file again every 50 ms, since another process is still writing it; a file
    // not yet there reads as empty. The line must match in full. On timeout the last text read is
    // returned, so the caller's own checks fail and can show how far the probe got.
    QElapsedTimer tempo;
    tempo.start();
    QString note;
    while (tempo.elapsed() < attesaMs) {
        note = leggi(file);
        if (note.split('\n').contains(riga))
            break;
        QThread::msleep(50);
    }
    return note;
}

// The installed program started from the PATH through its launcher, offscreen, with the probe working its
// "?" menu; planted infosito.exe files wait in its working folder and first on the PATH.
class MenuInfoTest : public InstallTest
{
protected:
    void SetUp() override
    {
        InstallTest::SetUp();
        ASSERT_TRUE(m_lavoro.isValid());
        m_esiti = m_lavoro.filePath("esiti");
        m_segno = m_lavoro.filePath("avviato-il-piantato");
        const QString piantati = m_lavoro.filePath("piantati");
        ASSERT_TRUE(QDir().mkpath(m_esiti) && QDir().mkpath(piantati));
        // Each planted script does nothing but create the m_segno file, so that file's existence
        // afterwards proves one of them was run.
        for (const QString& cartella : {m_lavoro.path(), piantati}) {
            QFile piantato(cartella + "/infosito.exe");
            ASSERT_TRUE(piantato.open(QIODevice::WriteOnly));
            piantato.write(("#!/bin/sh\ntouch '" + m_segno + "'\n").toUtf8());
            piantato.close();
            piantato.setPermissions(piantato.permissions() | QFileDevice::ExeOwner);
        }
        m_ambiente = QProcessEnvironment::systemEnvironment();
        // Order matters: the planted folder comes before the prefix's bin, so a search by bare
        // name for infosito.exe meets the planted copy first, while spartix is still found in the
        // prefix.
        m_ambiente.insert("PATH", piantati + ":" + percorso("bin") + ":" + m_ambiente.value("PATH"));
        m_ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        // Qt looks for plug-ins in this extra folder and loads the named generic plug-in at
        // startup, so the probe gets into the programs with no change to them.
        m_ambiente.insert("QT_PLUGIN_PATH", SPARTIX_PLUGIN_SONDA);
        m_ambiente.insert("QT_QPA_GENERIC_PLUGINS", "sonda");
        m_ambiente.insert("SPARTIX_SONDA_ESITI", m_esiti);
    }

    // Runs the program to its end and returns what the probe saw in it.
    QString avviaProgramma()
    {
        // Going through the shell has the bare name looked up on the PATH set in m_ambiente, as
        // when a user types it. The run gets 60 seconds.
        const Esito esito = esegui("/bin/sh", {"-c", "spartix"}, m_ambiente, m_lavoro.path(), 60000);
        const QString note = leggi(m_esiti + "/spartix.txt");
        EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString() << note.toStdString();
        const QStringList righe = note.split('\n');
        // The path is made canonical because the temporary folder may be reached through symbolic
        // links.
        EXPECT_TRUE(
            righe.contains("percorso: " + QFileInfo(percorso("lib/spartix/spartix")).canonicalFilePath()))
            << note.toStdString();
        EXPECT_TRUE(righe.contains("menu: ?")) << note.toStdString();
        EXPECT_TRUE(righe.contains("finestra visibile")) << note.toStdString();
        EXPECT_TRUE(righe.contains("fine")) << note.toStdString();
        return note;
    }

    QTemporaryDir m_lavoro;
    QString m_esiti;
    // Created only by a planted script; both tests end by requiring that it doesn't exist.
    QString m_segno;
    QProcessEnvironment m_ambiente;
};

TEST_F(MenuInfoTest, StartsTheInstalledInfoProgramThatShowsItsTextsAndCloses)
{
    const QString noteProgramma = avviaProgramma();
    EXPECT_FALSE(noteProgramma.contains("messaggio:")) << noteProgramma.toStdString();
    // A task bar ties the program's windows to the menu entry by the class the entry names.
    const QString classe = vociDesktop()["StartupWMClass"];
    EXPECT_FALSE(classe.isEmpty());
    EXPECT_TRUE(noteProgramma.split('\n').contains("classe: " + classe)) << noteProgramma.toStdString();

    // The info program is a separate process that may outlive the one that started it, so its
    // notes are awaited for up to 30 seconds rather than read once.
    const QString note = attendiNote(m_esiti + "/infosito.exe.txt", "fine", 30000);
    const QStringList righe = note.split('\n');
    EXPECT_TRUE(
        righe.contains("percorso: " + QFileInfo(percorso("lib/spartix/infosito.exe")).canonicalFilePath()))
        << note.toStdString();
    EXPECT_TRUE(righe.contains("titolo: Informazioni su Spartix")) << note.toStdString();
    EXPECT_TRUE(righe.contains("icona: si")) << note.toStdString();
    EXPECT_TRUE(righe.contains("testo LblVersione: Versione " SPARTIX_VERSIONE)) << note.toStdString();
    EXPECT_TRUE(note.contains("\"NUMERO  DA 60 A 99\": dividendi da 60 a 90")) << note.toStdString();
    EXPECT_TRUE(righe.contains("fine")) << "Chiudi non ha chiuso infosito.exe: " << note.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_segno));
}

TEST_F(MenuInfoTest, WithoutTheInfoProgramSaysFileMancanteAndRunsNoPlantedCopy)
{
    // Removes the genuine program from this test's own prefix, while the planted copies stay where
    // a search of the working folder or the PATH would find them.
    ASSERT_TRUE(QFile::remove(percorso("lib/spartix/infosito.exe")));
    const QStringList righe = avviaProgramma().split('\n');
    // The whole line is compared, so both blanks after the colon count.
    EXPECT_TRUE(righe.contains("messaggio:  File mancante")) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.contains("pulsante: OK")) << righe.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_segno));
}

#endif

} // namespace
