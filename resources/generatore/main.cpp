/*
 * Renders three pictures and saves them as PNG files, returning 0 on success, 2 on wrong usage and
 * 1 at the first failed write.
 */
#include "Disegnatore.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Redraws the artwork into the folder given as the only argument.
int main(int argc, char** argv)
{
    // Built before the argument count is checked, because Qt removes the options it recognises
    // from argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: %s CARTELLA\n", argv[0]);
        return 2;
    }
    const QDir cartella(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char* nome;
        QImage immagine;
    } disegni[] = {{"titolo.png", Disegnatore::titolo()},
                   {"icona.png", Disegnatore::iconaSediciColori()},
                   {"icona-256.png", Disegnatore::icona(256)}};
    for (const auto& d : disegni) {
        const QString percorso = cartella.filePath(QString::fromLatin1(d.nome));
        if (!d.immagine.save(percorso, "PNG")) {
            std::fprintf(stderr, "Impossibile scrivere %s\n", qPrintable(percorso));
            return 1;
        }
    }
    return 0;
}
