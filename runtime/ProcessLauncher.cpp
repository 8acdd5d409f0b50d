#include "ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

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
    if (!process.startDetached())
        throw LauncherError("impossibile avviare " + file.absoluteFilePath().toStdString());
}
