#include "Installazione.h"

#include <QFile>
#include <QProcess>

Esito esegui(const QString& programma, const QStringList& argomenti, const QProcessEnvironment& ambiente,
             const QString& cartella, int attesaMs)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    if (!cartella.isEmpty())
        processo.setWorkingDirectory(cartella);
    processo.start(programma, argomenti);
    Esito esito;
    if (!processo.waitForStarted()) {
        esito.uscita = "impossibile avviare " + programma + ": " + processo.errorString();
        return esito;
    }
    if (!processo.waitForFinished(attesaMs)) {
        processo.kill();
        processo.waitForFinished();
        esito.uscita = "scaduto: ";
    }
    esito.uscita += QString::fromLocal8Bit(processo.readAll());
    if (processo.exitStatus() == QProcess::NormalExit && esito.uscita.left(9) != "scaduto: ")
        esito.codice = processo.exitCode();
    return esito;
}

Esito installa(const QString& prefisso)
{
    return esegui(SPARTIX_CMAKE, {"--install", SPARTIX_BUILD_DIR, "--prefix", prefisso});
}

QString leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
