/*
 * Helpers the packaging tests share: running a command with a time limit, installing the build,
 * reading a text file and examining the ELF files of a folder. The installation and the
 * examination both go through the same command runner, and so report failure in the same way, by a
 * code other than 0 with the output as explanation.
 */
#include "Installazione.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

Esito esegui(const QString& programma, const QStringList& argomenti, const QProcessEnvironment& ambiente,
             const QString& cartella, int attesaMs)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    if (!cartella.isEmpty())
        processo.setWorkingDirectory(cartella);
    processo.start(programma, argomenti);
    // The code starts at -1 and changes only after a normal exit in time, so a command that didn't
    // start, crashed or ran out of time never looks like success.
    Esito esito;
    if (!processo.waitForStarted()) {
        esito.uscita = "impossibile avviare " + programma + ": " + processo.errorString();
        return esito;
    }
    if (!processo.waitForFinished(attesaMs)) {
        processo.kill();
        // Waits again after the kill so that the process is gone before its remaining output is
        // read below.
        processo.waitForFinished();
        esito.uscita = "scaduto: ";
    }
    esito.uscita += QString::fromLocal8Bit(processo.readAll());
    // The 9 characters compared are the timeout mark set above. They keep the code at -1 even if
    // the process managed to end normally just before the kill.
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
    // A file that can't be opened reads the same as an empty one, which lets callers poll for a
    // file not yet written.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

EsameBinari esaminaBinari(const QString& cartella)
{
    EsameBinari esame;
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(nome));
        // An ELF file starts with byte 0x7F and the letters ELF; scripts and other files are
        // passed over without counting as defects.
        if (!file.open(QIODevice::ReadOnly) || file.read(4) != "\177ELF")
            continue;
        esame.binari << nome;
        const Esito readelf = esegui("readelf", {"-W", "--dynamic", "--program-headers", file.fileName()});
        if (readelf.codice != 0) {
            esame.difetti << nome + ": " + readelf.uscita;
            continue;
        }
        const auto percorsi =
            QRegularExpression(R"(^.*\((RPATH|RUNPATH)\).*$)", QRegularExpression::MultilineOption)
                .globalMatch(readelf.uscita);
        for (auto trovato : percorsi)
            esame.difetti << nome + ": " + trovato.captured(0).simplified();
        // Immediate binding shows up in the dynamic section as BIND_NOW under FLAGS or as NOW
        // under FLAGS_1; either one is enough.
        static const QRegularExpression subito(R"(\(FLAGS\)\s.*\bBIND_NOW\b|\(FLAGS_1\)\s.*\bNOW\b)");
        if (!subito.match(readelf.uscita).hasMatch())
            esame.difetti << nome + ": senza BIND_NOW";
        if (!readelf.uscita.contains("GNU_RELRO"))
            esame.difetti << nome + ": senza GNU_RELRO";
    }
    return esame;
}

QStringList binariAttesi()
{
    // Kept in name order, because esaminaBinari lists files sorted by name and the lists are
    // compared element by element.
    if (SPARTIX_CON_PROGRAMMA)
        return {"infosito.exe", "libspartix_printer.so", "spartix"};
    return {"infosito.exe"};
}
