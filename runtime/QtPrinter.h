#pragma once

#include "runtime/IPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;

// The printer of the program: each document is drawn with QPainter on a PDF-producing QPrinter and, on
// the default print queue, handed to CUPS by libcups when it ends, so that a refused job is reported.
class QtPrinter : public IPrinter
{
public:
    // Prints on the system's default print queue.
    QtPrinter();
    // Writes each document to this PDF file instead (replacing it); no print queue is involved.
    explicit QtPrinter(const QString& fileUscita);
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    int fontCount() override;
    std::string fontName(int indice) override;
    void setFontName(const std::string& nome) override;
    void setFontSize(double punti) override;
    void setCurrentX(float twips) override;
    void setCurrentY(float twips) override;
    void print(const std::string& testo) override;
    void endDoc() override;
    void killDoc() noexcept override;

    // The installed families in the system's order, then "Courier" and "Courier New" when the font
    // configuration resolves them to an installed metric-compatible face; needs a QGuiApplication.
    static QStringList elencoFont();

private:
    void apriDocumento();
    void chiudiDocumento();

    QString m_fileUscita;
    QString m_fileDocumento;
    std::string m_coda;
    QByteArray m_carta;
    QStringList m_font;
    bool m_fontLetti = false;
    QString m_nomeFont = QStringLiteral("Courier");
    double m_punti = 12;
    double m_x = 0;
    double m_y = 0;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};
