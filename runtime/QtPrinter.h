#pragma once

#include "runtime/IConsegna.h"
#include "runtime/IPrinter.h"

#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;

// The printed page: the texts of one document, drawn when it ends with QPainter on a PDF-producing QPrinter,
// on the paper of its delivery and scaled down as a whole when they do not fit the printable area, then
// handed to that delivery.
class QtPrinter : public IPrinter
{
public:
    explicit QtPrinter(std::unique_ptr<IConsegna> consegna);
    // Writes each document to this PDF file (replacing it), on A4; no print queue is involved.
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
    // The first text of a document asks the delivery for its paper.
    void print(const std::string& testo) override;
    void endDoc() override;
    void killDoc() noexcept override;

    // Whether a page that does not fit the printable area is scaled down to fit (the default), or drawn as
    // it is and cut by the paper's margins.
    void setAdattaAllaCarta(bool adatta);

    // The installed families in the system's order, then "Courier" and "Courier New" when the font
    // configuration resolves them to an installed metric-compatible face; needs a QGuiApplication.
    static QStringList elencoFont();

private:
    struct Testo
    {
        QString testo;
        QFont font;
        QPointF twips; // the top-left corner of its line
    };

    // Draws the texts on the paper where the delivery points (that PDF file unless it prints itself); throws
    // PrinterError when it cannot be written.
    void disegna(const std::vector<Testo>& testi, const QPageLayout& carta, const QString& file) const;
    // The largest factor, at most 1, that brings every text's line box into the printable area.
    static double fattoreDiScala(const std::vector<Testo>& testi, QPrinter& printer);

    std::unique_ptr<IConsegna> m_consegna;
    QStringList m_font;
    bool m_fontLetti = false;
    bool m_adatta = true;
    QString m_nomeFont = QStringLiteral("Courier");
    double m_punti = 12;
    double m_x = 0;
    double m_y = 0;
    // The paper while a document is open, and its texts so far.
    std::optional<QPageLayout> m_carta;
    std::vector<Testo> m_testi;
};
