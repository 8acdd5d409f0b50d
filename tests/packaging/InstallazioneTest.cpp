/*
 * Checks an installation made afresh in a temporary prefix for each test: where the programs lie,
 * what the menu entry and metadata refer to, and whether outside validators accept them. When the
 * main program is built, one long test also starts it from the PATH with a probe plug-in and
 * follows it to the info program it opens. The two processes report through text files in a
 * results folder, which the test reads line by line.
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

const QString nomeId = SPARTIX_ID;

class InstallazioneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a valid temporary folder there is no prefix to install into, so the fixture
        // stops here and the test body is skipped.
        ASSERT_TRUE(m_prefisso.isValid());
        const Esito esito = installa(m_prefisso.path());
        ASSERT_EQ(esito.codice, 0) << esito.uscita.toStdString();
    }

    QString percorso(const QString& relativo) const { return m_prefisso.filePath(relativo); }

    // The entry's keys, as a desktop environment reads them.
    std::map<QString, QString> vociDesktop() const
    {
        std::map<QString, QString> voci;
        for (const QString& riga : leggi(percorso("share/applications/" + nomeId + ".desktop")).split('\n')) {
            const qsizetype uguale = riga.indexOf('=');
            // Takes only lines with at least one character before the first equals sign; headers
            // such as "[Desktop Entry]" have none and drop out. Everything after that sign belongs
            // to the value, further equals signs included.
            if (uguale > 0)
                voci[riga.left(uguale)] = riga.mid(uguale + 1);
        }
        return voci;
    }

    // Deletes the whole installed tree when the fixture is destroyed, after each test.
    QTemporaryDir m_prefisso;
};

TEST_F(InstallazioneTest, IProgrammiStannoInsiemeNellaLoroCartellaEIlLanciatoreSulPath)
{
    QStringList eseguibili = {"bin/spartix", "lib/spartix/infosito.exe"};
    // The main program is an optional part of the build, so it is demanded only when the build
    // includes it.
    if (SPARTIX_CON_PROGRAMMA)
        eseguibili << "lib/spartix/spartix";
    for (const QString& relativo : eseguibili) {
        const QFileInfo file(percorso(relativo));
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << relativo.toStdString();
    }
    EXPECT_EQ(QDir(percorso("bin")).entryList(QDir::Files), QStringList{"spartix"});
    // The info program belongs beside the main one in lib/spartix and must not become a command on
    // the PATH.
    EXPECT_FALSE(QFileInfo::exists(percorso("bin/infosito.exe")));
}

TEST_F(InstallazioneTest, LaVoceDelMenuPuntaAlLanciatoreEAlleIcone)
{
    auto voci = vociDesktop();
    EXPECT_EQ(voci["Type"], "Application");
    EXPECT_EQ(voci["Name"], "Spartix");
    EXPECT_EQ(voci["Comment"], "Prepara e stampa schede di divisioni per la scuola primaria");
    EXPECT_TRUE(voci["Categories"].split(';').contains("Education")) << voci["Categories"].toStdString();
    // Exec is taken as a bare command name and looked for in the prefix's bin, which ties the menu
    // entry to the launcher installed there.
    EXPECT_TRUE(QFileInfo(percorso("bin/" + voci["Exec"])).isExecutable()) << voci["Exec"].toStdString();

    for (const int lato : {32, 256}) {
        // For side 256 the path becomes share/icons/hicolor/256x256/apps/ followed by the entry's
        // Icon value and ".png".
        const QString icona = QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(lato).arg(voci["Icon"]);
        const QImage immagine(percorso(icona));
        // The real pixel size must agree with the folder's name; an unreadable file gives 0x0 and
        // fails as well.
        EXPECT_EQ(immagine.size(), QSize(lato, lato)) << icona.toStdString();
    }
    const QString metainfo = leggi(percorso("share/metainfo/" + nomeId + ".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + nomeId + ".desktop</launchable>"));
    // The version is joined to the literal at compile time, so the metadata must list a release
    // for the very version being built.
    EXPECT_TRUE(metainfo.contains("<release version=\"" SPARTIX_VERSIONE "\""));
}

struct Validatore
{
    const char* nome;
    const char* programma;
    QStringList argomenti;
    const char* file;
};

// Gives GoogleTest a readable form of the parameter in listings and failure messages.
void PrintTo(const Validatore& v, std::ostream* os)
{
    *os << v.programma;
}

// Inherits the installing fixture, so each validator gets its own fresh prefix.
class ValidatoreTest : public InstallazioneTest, public ::testing::WithParamInterface<Validatore>
{
};

TEST_P(ValidatoreTest, Approva)
{
    const Validatore& v = GetParam();
    // The path is completed in two steps: %1 becomes nomeId, then percorso puts the prefix in
    // front. Any exit code but 0 fails, with the validator's output as the message.
    const Esito esito =
        esegui(v.programma, QStringList(v.argomenti) << percorso(QString(v.file).arg(nomeId)));
    EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString();
}

// The lambda names the instances after nome, so they end in "desktop" and "appstream" instead of 0
// and 1; GoogleTest needs such names to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Validatori, ValidatoreTest,
    ::testing::Values(
        Validatore{"desktop", "desktop-file-validate", {}, "share/applications/%1.desktop"},
        Validatore{"appstream", "appstreamcli", {"validate", "--no-net"}, "share/metainfo/%1.metainfo.xml"}),
    [](const auto& info) { return std::string(info.param.nome); });

#if SPARTIX_CON_PROGRAMMA

// Waits for a line in the probe's notes of one program.
QString attendiNote(const QString& file, const QString& riga, int attesaMs)
{
    // Polls until the wanted line stands complete in the file or the time is up. Either way the
    // latest text comes back, so the caller must check for the line itself.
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

TEST_F(InstallazioneTest, IlMenuInfoAvviaLInfositoInstallato)
{
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    const QString esiti = lavoro.filePath("esiti");
    const QString piantati = lavoro.filePath("piantati");
    const QString segno = lavoro.filePath("avviato-il-piantato");
    ASSERT_TRUE(QDir().mkpath(esiti) && QDir().mkpath(piantati));
    // A planted infosito.exe in the working folder and first on the PATH must never run.
    for (const QString& cartella : {lavoro.path(), piantati}) {
        QFile piantato(cartella + "/infosito.exe");
        ASSERT_TRUE(piantato.open(QIODevice::WriteOnly));
        // The script leaves a trace and nothing more; the test's last check is that this trace
        // never appeared.
        piantato.write(("#!/bin/sh\ntouch '" + segno + "'\n").toUtf8());
        piantato.close();
        // A file created through QFile isn't executable, and without this permission a planted
        // copy couldn't be run even if it were found.
        piantato.setPermissions(piantato.permissions() | QFileDevice::ExeOwner);
    }

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The planted folder goes first and the installed bin second, ahead of the inherited PATH, so
    // the installed launcher wins over a spartix already on the system.
    ambiente.insert("PATH", piantati + ":" + percorso("bin") + ":" + ambiente.value("PATH"));
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("QT_PLUGIN_PATH", SPARTIX_PLUGIN_SONDA);
    ambiente.insert("QT_QPA_GENERIC_PLUGINS", "sonda");
    // Tells the probe where to write; each process gets a file of its own there, spartix.txt or
    // infosito.exe.txt.
    ambiente.insert("SPARTIX_SONDA_ESITI", esiti);

    const Esito esito = esegui("/bin/sh", {"-c", "spartix"}, ambiente, lavoro.path(), 60000);
    const QString noteProgramma = leggi(esiti + "/spartix.txt");
    // Stops here if the program failed, since waiting up to 30 seconds for the info program's
    // notes would then tell nothing more.
    ASSERT_EQ(esito.codice, 0) << esito.uscita.toStdString() << noteProgramma.toStdString();
    const QStringList righe = noteProgramma.split('\n');
    EXPECT_TRUE(righe.contains("percorso: " + QFileInfo(percorso("lib/spartix/spartix")).canonicalFilePath()))
        << noteProgramma.toStdString();
    EXPECT_TRUE(righe.contains("menu: ?")) << noteProgramma.toStdString();
    // Searches the entire text rather than whole lines, so a message box with any wording fails
    // the test.
    EXPECT_FALSE(noteProgramma.contains("messaggio:")) << noteProgramma.toStdString();
    EXPECT_TRUE(righe.contains("finestra visibile")) << noteProgramma.toStdString();
    EXPECT_TRUE(righe.contains("fine")) << noteProgramma.toStdString();

    const QString noteInfo = attendiNote(esiti + "/infosito.exe.txt", "fine", 30000);
    const QStringList righeInfo = noteInfo.split('\n');
    EXPECT_TRUE(righeInfo.contains("percorso: " +
                                   QFileInfo(percorso("lib/spartix/infosito.exe")).canonicalFilePath()))
        << noteInfo.toStdString();
    EXPECT_TRUE(righeInfo.contains("titolo: Informazioni su Spartix")) << noteInfo.toStdString();
    EXPECT_TRUE(righeInfo.contains("icona: si")) << noteInfo.toStdString();
    EXPECT_TRUE(righeInfo.contains("testo LblVersione: Versione " SPARTIX_VERSIONE))
        << noteInfo.toStdString();
    EXPECT_TRUE(noteInfo.contains("\"NUMERO  DA 60 A 99\": dividendi da 60 a 90")) << noteInfo.toStdString();
    // This is the line attendiNote waited for; if it is absent the wait ran out, which the message
    // reports as a window that didn't close.
    EXPECT_TRUE(righeInfo.contains("fine"))
        << "Chiudi non ha chiuso infosito.exe: " << noteInfo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(segno));
}

#endif

} // namespace
