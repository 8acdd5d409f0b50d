#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a command to its end and keeps its exit code and everything it wrote.
struct Esito
{
    int codice = -1;
    QString uscita;
};

Esito esegui(const QString& programma, const QStringList& argomenti,
             const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
             const QString& cartella = {}, int attesaMs = 120000);

// Installs this build tree into the prefix, as `cmake --install` does.
Esito installa(const QString& prefisso);

QString leggi(const QString& percorso);

// The ELF files of a folder, by name, and what keeps each from being linked as Debian hardens it: an
// RPATH or RUNPATH, no immediate binding (BIND_NOW), no read-only relocations (GNU_RELRO).
struct EsameBinari
{
    QStringList binari;
    QStringList difetti;
};

EsameBinari esaminaBinari(const QString& cartella);

// The ELF files the program's folder holds once installed, by name.
QStringList binariAttesi();
