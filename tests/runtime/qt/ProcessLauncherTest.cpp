#include "runtime/qt/ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts the tests' stand-in for infosito.exe into a folder; what it does when run comes from the variables
// SOSTITUTO_* that the test sets.
void scriviProgramma(const QString& cartella)
{
    const QString programma = QDir(cartella).filePath("infosito.exe");
    ASSERT_TRUE(QFile::copy(SPARTIX_SOSTITUTO, programma));
    ASSERT_TRUE(QFile::setPermissions(programma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A file of that name that no system can start: text, and on Linux without the right to run it.
void scriviNonProgramma(const QString& cartella)
{
    QFile file(QDir(cartella).filePath("infosito.exe"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("non è un programma\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

class ProcessLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programma.isValid() && lavoro.isValid() && percorso.isValid() && segni.isValid());
        m_cartellaPrima = QDir::currentPath();
        m_pathPrima = qgetenv("PATH");
        for (const char* nome : Compiti)
            qunsetenv(nome);
    }
    void TearDown() override
    {
        QDir::setCurrent(m_cartellaPrima);
        qputenv("PATH", m_pathPrima);
        for (const char* nome : Compiti)
            qunsetenv(nome);
    }

    // What the stand-in is to do, in the environment it inherits.
    static constexpr const char* Compiti[] = {"SOSTITUTO_CARTELLA", "SOSTITUTO_ATTESA", "SOSTITUTO_FLUSSI"};

    QString segno(const QString& nome) const { return QDir(segni.path()).filePath(nome); }

    QTemporaryDir programma, lavoro, percorso, segni;

private:
    QString m_cartellaPrima;
    QByteArray m_pathPrima;
};

TEST_F(ProcessLauncherTest, StartsTheProgramOfItsOwnFolderDetachedThere)
{
    scriviProgramma(programma.path());
    qputenv("SOSTITUTO_CARTELLA", segno("avviato").toUtf8());
    ProcessLauncher avvio(programma.path());
    avvio.start("infosito.exe");
    QFile avviato(segno("avviato"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return avviato.exists() && avviato.size() > 0; }, 10000));
    ASSERT_TRUE(avviato.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromUtf8(avviato.readAll()).trimmed()).canonicalPath(),
              QDir(programma.path()).canonicalPath());
}

// So that the window the program stood in front of can take the keyboard back: told once per program, when
// it ends, not before.
TEST_F(ProcessLauncherTest, TellsWhenEachProgramItStartedEnds)
{
    scriviProgramma(programma.path());
    qputenv("SOSTITUTO_ATTESA", segno("fine").toUtf8());
    int fini = 0;
    ProcessLauncher avvio(programma.path());
    avvio.setWhenEnded([&] { ++fini; });
    avvio.start("infosito.exe");
    avvio.start("infosito.exe");
    QTest::qWait(300);
    EXPECT_EQ(fini, 0) << "both still run";

    QFile(segno("fine")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fini == 2; }, 10000)) << fini;
    QTest::qWait(200);
    EXPECT_EQ(fini, 2);
}

// The program's own streams stay its own: a message or a prompt of the other program never lands there.
TEST_F(ProcessLauncherTest, TheProgramStartedHasTheNullDeviceForItsStandardStreams)
{
    scriviProgramma(programma.path());
    qputenv("SOSTITUTO_FLUSSI", segno("flussi").toUtf8());

    ProcessLauncher(programma.path()).start("infosito.exe");

    QFile flussi(segno("flussi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return flussi.exists(); }, 10000));
    ASSERT_TRUE(flussi.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(flussi.readAll()).simplified().toStdString(), "null null null");
}

TEST_F(ProcessLauncherTest, PlantedCopiesInTheWorkingDirectoryAndOnPathNeverRun)
{
    scriviProgramma(lavoro.path());
    scriviProgramma(percorso.path());
    qputenv("SOSTITUTO_CARTELLA", segno("avviato").toUtf8());
    QDir::setCurrent(lavoro.path());
    const QChar separatore = QDir::listSeparator();
    qputenv("PATH", (percorso.path() + separatore + "." + separatore + QString::fromUtf8(qgetenv("PATH"))).toUtf8());

    ProcessLauncher avvio(programma.path());
    EXPECT_THROW(avvio.start("infosito.exe"), LauncherError);
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(segno("avviato")));
}

TEST_F(ProcessLauncherTest, RefusesWhatItCannotStartFromItsFolder)
{
    scriviNonProgramma(programma.path());
    // A copy of the stand-in in a folder below, which a name with a path would reach.
    QDir sopra(programma.path());
    ASSERT_TRUE(sopra.mkdir("cartella"));
    scriviProgramma(programma.path() + "/cartella");
    qputenv("SOSTITUTO_CARTELLA", segno("avviato").toUtf8());
    ProcessLauncher avvio(programma.path());
    for (const std::string nome : {"infosito.exe", "", "cartella/infosito.exe", "cartella\\infosito.exe", "../infosito.exe",
                                   "..\\infosito.exe", "/bin/true", "C:infosito.exe", "infosito.exe:flusso",
                                   "C:\\windows\\system32\\cmd.exe", ".", "..", "sh", "cmd.exe"})
        EXPECT_THROW(avvio.start(nome), LauncherError) << "'" << nome << "'";
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(segno("avviato")));
}

TEST(ProcessLauncherFolder, DefaultsToTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(ProcessLauncher().folder(), QCoreApplication::applicationDirPath());
}

} // namespace
