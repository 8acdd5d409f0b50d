#include "ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

ProcessLauncher::ProcessLauncher() : ProcessLauncher(QCoreApplication::applicationDirPath()) {}

ProcessLauncher::ProcessLauncher(const QString& cartella) : m_cartella(QDir(cartella).absolutePath()) {}

void ProcessLauncher::start(const std::string& nomeFile)
{
    const QString nome = QString::fromStdString(nomeFile);
    if (nome.isEmpty() || nome.contains('/') || nome == "." || nome == "..")
        throw LauncherError("nome di programma non valido: " + nomeFile);
    const QFileInfo file(QDir(m_cartella).filePath(nome));
    if (!file.isFile())
        throw LauncherError("programma non trovato: " + file.absoluteFilePath().toStdString());
    if (!file.isExecutable())
        throw LauncherError("programma non eseguibile: " + file.absoluteFilePath().toStdString());
    // An absolute path: QProcess then executes that very file and looks nothing up along PATH.
    if (!QProcess::startDetached(file.absoluteFilePath(), {}, m_cartella))
        throw LauncherError("impossibile avviare " + file.absoluteFilePath().toStdString());
}
