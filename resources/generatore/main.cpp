/*
 * Draws three PNG pictures through Disegnatore and packs two of them into an ICO file. main()
 * saves the PNGs first, because scriviIco() reads them back from the same folder and copies their
 * bytes unchanged. The first failed write ends the run with exit code 1 and leaves earlier files
 * in place; a wrong argument count gives 2.
 */
#include "Disegnatore.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The Windows program's and its installer's icon: the icon's PNG files in one ICO file, each image stored as
// the PNG it is (which Windows reads since Vista). A side of 256 is written as 0, as the format wants.
bool scriviIco(const QDir& cartella, const QString& nome, const QStringList& png)
{
    QList<QByteArray> dati;
    QList<QImage> immagini;
    for (const QString& file : png) {
        QFile f(cartella.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        dati.append(f.readAll());
        immagini.append(QImage::fromData(dati.last(), "PNG"));
    }
    QFile ico(cartella.filePath(nome));
    if (!ico.open(QIODevice::WriteOnly))
        return false;
    QDataStream uscita(&ico);
    uscita.setByteOrder(QDataStream::LittleEndian);
    uscita << quint16(0) << quint16(1) << quint16(dati.size());
    // Image data follows the 6-byte header and one 16-byte entry per image: with two images the
    // first offset is 6 + 32 = 38, the second 38 plus the first PNG's size.
    quint32 posizione = 6 + 16 * quint32(dati.size());
    for (qsizetype i = 0; i < dati.size(); ++i) {
        const QImage& immagine = immagini.at(i);
        const bool sediciColori = immagine.format() == QImage::Format_Indexed8 && immagine.colorCount() <= 16;
        uscita << quint8(immagine.width() % 256) << quint8(immagine.height() % 256)
               << quint8(sediciColori ? 16 : 0) << quint8(0) << quint16(1) << quint16(sediciColori ? 4 : 32)
               << quint32(dati.at(i).size()) << posizione;
        posizione += quint32(dati.at(i).size());
    }
    // Same order as the entries, whose offsets depend on it. operator<< would put a length before
    // each array and shift the data.
    for (const QByteArray& d : dati)
        uscita.writeRawData(d.constData(), int(d.size()));
    // flush() pushes out buffered bytes, so a write error that appears only then still gives
    // false.
    return uscita.status() == QDataStream::Ok && ico.flush();
}

} // namespace

// Redraws the artwork into the folder given as the only argument.
int main(int argc, char** argv)
{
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
    if (!scriviIco(cartella, QStringLiteral("icona.ico"),
                   {QStringLiteral("icona.png"), QStringLiteral("icona-256.png")})) {
        std::fprintf(stderr, "Impossibile scrivere icona.ico\n");
        return 1;
    }
    return 0;
}
