/*
 * Checks which programs ProcessLauncher agrees to start and how they run, using small shell
 * scripts named infosito.exe that leave mark files. The fixture gives each test separate temporary
 * folders for the program, the working directory, a PATH entry and the marks. A started program
 * runs on its own, so the tests wait for its mark or for the callback with the event loop running,
 * and allow a short delay before concluding that nothing ran.
 */
#include "runtime/qt/ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Writes an executable infosito.exe into a folder; when run it creates the file at segno.
void scriviProgramma(const QString& cartella, const QString& segno, bool eseguibile = true)
{
    QFile file(QDir(cartella).filePath("infosito.exe"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The mark holds the directory the script ran in, so it proves both that the script ran and
    // where.
    file.write(QString("#!/bin/sh\necho \"$PWD\" > '%1'\n").arg(segno).toUtf8());
    file.close();
    QFile::Permissions permessi = QFile::ReadOwner | QFile::WriteOwner;
    // Without the execute bit the file is there under the right name but the system refuses to run
    // it.
    if (eseguibile)
        permessi |= QFile::ExeOwner;
    file.setPermissions(permessi);
}

class ProcessLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programma.isValid() && lavoro.isValid() && percorso.isValid() && segni.isValid());
        m_cartellaPrima = QDir::currentPath();
        m_pathPrima = qgetenv("PATH");
    }
    // The working directory and PATH belong to the whole process, so later tests would inherit
    // them. The temporary folders are removed only after this, when the fixture is destroyed.
    void TearDown() override
    {
        QDir::setCurrent(m_cartellaPrima);
        qputenv("PATH", m_pathPrima);
    }

    QString segno(const QString& nome) const { return QDir(segni.path()).filePath(nome); }

    QTemporaryDir programma, lavoro, percorso, segni;

private:
    QString m_cartellaPrima;
    QByteArray m_pathPrima;
};

TEST_F(ProcessLauncherTest, StartsTheProgramOfItsOwnFolderDetachedThere)
{
    scriviProgramma(programma.path(), segno("avviato"));
    ProcessLauncher avvio(programma.path());
    avvio.start("infosito.exe");
    QFile avviato(segno("avviato"));
    // The shell creates the file for the redirection before echo writes to it, so existence alone
    // could mean a file that is still empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return avviato.exists() && avviato.size() > 0; }, 10000));
    ASSERT_TRUE(avviato.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(avviato.readAll()).trimmed(), QDir(programma.path()).canonicalPath());
}

// So that the window the program stood in front of can take the keyboard back: told once per program, when
// it ends, not before.
TEST_F(ProcessLauncherTest, TellsWhenEachProgramItStartedEnds)
{
    QFile file(QDir(programma.path()).filePath("infosito.exe"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script loops until the file "fine" appears, so the test decides when it ends, and one
    // file ends both copies.
    file.write(QString("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\n").arg(segno("fine")).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int fini = 0;
    ProcessLauncher avvio(programma.path());
    avvio.setWhenEnded([&] { ++fini; });
    avvio.start("infosito.exe");
    avvio.start("infosito.exe");
    // The event loop runs meanwhile, so a callback made too early would be counted.
    QTest::qWait(300);
    EXPECT_EQ(fini, 0) << "both still run";

    QFile(segno("fine")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fini == 2; }, 10000)) << fini;
    // Leaves time for a surplus call to show up after the expected two.
    QTest::qWait(200);
    EXPECT_EQ(fini, 2);
}

// The program's own streams stay its own: a message or a prompt of the other program never lands there.
TEST_F(ProcessLauncherTest, TheProgramStartedHasTheNullDeviceForItsStandardStreams)
{
    QFile file(QDir(programma.path()).filePath("infosito.exe"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Inside a command substitution standard output is a pipe, but $$ is still the main shell, so
    // its own streams are read. The result is written under another name and then moved, so the
    // test never reads a half-written file.
    file.write(QString("#!/bin/sh\nflussi=\"$(readlink /proc/$$/fd/0) $(readlink /proc/$$/fd/1) "
                       "$(readlink /proc/$$/fd/2)\"\necho \"$flussi\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                   .arg(segno("flussi"))
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The launcher is a temporary, gone at the end of this statement: the program has to outlive
    // it to leave its mark.
    ProcessLauncher(programma.path()).start("infosito.exe");

    QFile flussi(segno("flussi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return flussi.exists(); }, 10000));
    ASSERT_TRUE(flussi.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(flussi.readAll()).simplified().toStdString(),
              "/dev/null /dev/null /dev/null");
}

TEST_F(ProcessLauncherTest, PlantedCopiesInTheWorkingDirectoryAndOnPathNeverRun)
{
    scriviProgramma(lavoro.path(), segno("dalla-cartella-di-lavoro"));
    scriviProgramma(percorso.path(), segno("dal-path"));
    QDir::setCurrent(lavoro.path());
    // The planted folder comes first and "." adds the working directory, so any search through
    // PATH would meet a planted copy before anything else.
    qputenv("PATH", (percorso.path() + ":.:" + QString::fromUtf8(qgetenv("PATH"))).toUtf8());

    ProcessLauncher avvio(programma.path());
    EXPECT_THROW(avvio.start("infosito.exe"), LauncherError);
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(segno("dalla-cartella-di-lavoro")));
    EXPECT_FALSE(QFile::exists(segno("dal-path")));
}

TEST_F(ProcessLauncherTest, RefusesWhatItCannotStartFromItsFolder)
{
    scriviProgramma(programma.path(), segno("non-eseguibile"), false);
    ProcessLauncher avvio(programma.path());
    // In order: a file that is not executable, no name at all, two paths leading out of the
    // folder, two names of directories, and a command that could be found only through PATH.
    for (const std::string nome : {"infosito.exe", "", "../infosito.exe", "/bin/true", ".", "..", "sh"})
        EXPECT_THROW(avvio.start(nome), LauncherError) << "'" << nome << "'";
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(segno("non-eseguibile")));
}

TEST(ProcessLauncherFolder, DefaultsToTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(ProcessLauncher().folder(), QCoreApplication::applicationDirPath());
}

} // namespace
