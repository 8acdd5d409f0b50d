#include "ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>

#include <sys/syscall.h>
#include <unistd.h>

ProcessLauncher::ProcessLauncher() : ProcessLauncher(QCoreApplication::applicationDirPath()) {}

ProcessLauncher::ProcessLauncher(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

void ProcessLauncher::start(const std::string& fileName)
{
    const QString name = QString::fromStdString(fileName);
    if (name.isEmpty() || name.contains('/') || name == "." || name == "..")
        throw LauncherError("nome di programma non valido: " + fileName);
    const QFileInfo file(QDir(m_folder).filePath(name));
    if (!file.isFile())
        throw LauncherError("programma non trovato: " + file.absoluteFilePath().toStdString());
    if (!file.isExecutable())
        throw LauncherError("programma non eseguibile: " + file.absoluteFilePath().toStdString());
    QProcess process;
    // An absolute path: QProcess then executes that very file and looks nothing up along PATH.
    process.setProgram(file.absoluteFilePath());
    process.setWorkingDirectory(m_folder);
    // It is a program of its own: it reads nothing of ours and writes nothing among our messages.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw LauncherError("impossibile avviare " + file.absoluteFilePath().toStdString());
    watchEnd(pid);
}

void ProcessLauncher::watchEnd(qint64 pid)
{
#ifdef SYS_pidfd_open
    // A process descriptor becomes readable when the process ends, whoever its parent is.
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (descriptor < 0)
        return;
    auto* watch = new QSocketNotifier(descriptor, QSocketNotifier::Read, &m_watches);
    QObject::connect(watch, &QObject::destroyed, [descriptor] { ::close(descriptor); });
    QObject::connect(watch, &QSocketNotifier::activated, watch, [this, watch] {
        watch->setEnabled(false);
        watch->deleteLater();
        if (m_whenEnded)
            m_whenEnded();
    });
#else
    (void)pid;
#endif
}
