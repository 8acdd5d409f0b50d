/*
 * Records texts as they are printed and turns them into a single page only when the document ends.
 * print() stores each text with the font and position current at that moment; endDoc() takes the
 * stored list, has disegna() draw it into a temporary file and passes that file to the delivery. A
 * document counts as open while m_carta holds a paper. Font name, size and position belong to the
 * printer, not the document, so they carry over to the next one.
 */
#include "QtPrinter.h"

#include "runtime/ConsegnaFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Multiplying by resolution / 1440 turns twips into device pixels: at 1200 dots per inch, 720
// twips become 600 pixels.
constexpr double TwipPerPollice = 1440.0;

struct Alias
{
    QString nome;
    QStringList facce; // the metric-compatible faces the name may stand for
};

// A resolved family may carry its foundry, as in "Nimbus Mono PS [urw]".
QString senzaFonderia(QString famiglia)
{
    // The search includes the space before the bracket, so the shortened name has no trailing
    // blank and can equal an entry in facce.
    const qsizetype parentesi = famiglia.indexOf(QLatin1String(" ["));
    if (parentesi >= 0)
        famiglia.truncate(parentesi);
    return famiglia;
}

std::string daQt(const QString& testo)
{
    return testo.toUtf8().toStdString();
}

// The metrics of each font on the printer, made again only when the font changes from one text to the next.
class Metriche
{
public:
    explicit Metriche(QPrinter& printer) : m_printer(printer) {}

    const QFontMetricsF& di(const QFont& font)
    {
        // The empty optional forces the first build even when the first font equals the
        // default-constructed m_font. A returned reference holds only until a call with a
        // different font.
        if (!m_metriche || font != m_font) {
            m_metriche.emplace(font, &m_printer);
            m_font = font;
        }
        return *m_metriche;
    }

private:
    QPrinter& m_printer;
    QFont m_font;
    std::optional<QFontMetricsF> m_metriche;
};

} // namespace

QtPrinter::QtPrinter(std::unique_ptr<IConsegna> consegna) : m_consegna(std::move(consegna)) {}

QtPrinter::QtPrinter(const QString& fileUscita) : QtPrinter(std::make_unique<ConsegnaFile>(fileUscita)) {}

QtPrinter::~QtPrinter() = default;

QStringList QtPrinter::elencoFont()
{
    QStringList elenco = QFontDatabase::families();
    const Alias alias[] = {
        {QStringLiteral("Courier"),
         {QStringLiteral("Nimbus Mono PS"), QStringLiteral("Nimbus Mono"), QStringLiteral("Nimbus Mono L")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")}},
    };
    for (const auto& [nome, facce] : alias) {
        if (elenco.contains(nome))
            continue;
        // QFontInfo reports the font actually matched, not the one requested. An unknown name also
        // resolves to some fallback, hence the check on both pitch and family.
        const QFontInfo risolto{QFont(nome)};
        if (risolto.fixedPitch() && facce.contains(senzaFonderia(risolto.family())))
            elenco.append(nome);
    }
    return elenco;
}

int QtPrinter::fontCount()
{
    // Each count reads the families afresh, and fontName() then indexes this same list, so
    // positions stay consistent until the next count.
    m_font = elencoFont();
    m_fontLetti = true;
    return static_cast<int>(m_font.size());
}

std::string QtPrinter::fontName(int indice)
{
    if (!m_fontLetti)
        fontCount();
    if (indice < 0 || indice >= m_font.size())
        throw PrinterError("nessun font alla posizione " + std::to_string(indice) + " di " +
                           std::to_string(m_font.size()));
    return daQt(m_font.at(indice));
}

void QtPrinter::setFontName(const std::string& nome)
{
    m_nomeFont = QString::fromStdString(nome);
}

void QtPrinter::setFontSize(double punti)
{
    // Written as a negation so that NaN is refused too; punti <= 0 would let it through.
    if (!(punti > 0))
        throw PrinterError("dimensione del font non valida: " + std::to_string(punti));
    m_punti = punti;
}

void QtPrinter::setCurrentX(float twips)
{
    m_x = twips;
}

void QtPrinter::setCurrentY(float twips)
{
    m_y = twips;
}

void QtPrinter::print(const std::string& testo)
{
    // If the delivery throws here, m_carta stays empty and no text is stored, so the document is
    // not opened.
    if (!m_carta)
        m_carta = m_consegna->carta();
    QFont font(m_nomeFont);
    font.setPointSizeF(m_punti);
    // The position does not advance after a text: two prints without a new setCurrentX() or
    // setCurrentY() land on the same spot.
    m_testi.push_back({QString::fromStdString(testo), font, QPointF(m_x, m_y)});
}

// The page is known whole only here, and the scale that makes it fit depends on all of it: its texts wait
// for the end of the document to be drawn.
void QtPrinter::endDoc()
{
    // Without a printed text there is no document, and nothing reaches the delivery.
    if (!m_carta)
        return;
    // Paper and texts are taken out and the document closed before anything that can throw, so a
    // failed print leaves no old texts for the next one.
    const QPageLayout carta = *m_carta;
    const std::vector<Testo> testi = std::move(m_testi);
    killDoc();
    // The file is removed when this object goes out of scope, on an exception too, so it is there
    // for the delivery only until consegna() returns.
    QTemporaryFile documento(
        QDir::tempPath() + QStringLiteral("/spartix-%1-XXXXXX.pdf").arg(QCoreApplication::applicationPid()));
    if (!documento.open())
        throw PrinterError("impossibile creare il file temporaneo di stampa in " + daQt(QDir::tempPath()));
    disegna(testi, carta, documento.fileName());
    m_consegna->consegna(documento.fileName());
}

void QtPrinter::killDoc() noexcept
{
    m_carta.reset();
    m_testi.clear();
}

void QtPrinter::setAdattaAllaCarta(bool adatta)
{
    m_adatta = adatta;
}

void QtPrinter::disegna(const std::vector<Testo>& testi, const QPageLayout& carta, const QString& file) const
{
    QPrinter printer(QPrinter::HighResolution);
    m_consegna->indirizza(printer, file);
    printer.setDocName(QStringLiteral("Scheda Spartix"));
    printer.setCreator(QStringLiteral("Spartix"));
    printer.setPageLayout(carta);

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrinterError("impossibile aprire il documento di stampa " + daQt(file));
    // The painter's origin is the printable area's top-left corner, which the scaling keeps in place.
    const double scala = m_adatta ? fattoreDiScala(testi, printer) : 1.0;
    // The scale applies to positions and glyphs alike, so the loop below works in unscaled pixels
    // and metrics.
    painter.scale(scala, scala);
    const double pixelPerTwip = printer.resolution() / TwipPerPollice;
    Metriche metriche(printer);
    for (const auto& [testo, font, twips] : testi) {
        painter.setFont(font);
        // The position is the text's top-left corner; QPainter wants the baseline.
        painter.drawText(
            QPointF(twips.x() * pixelPerTwip, twips.y() * pixelPerTwip + metriche.di(font).ascent()), testo);
    }
    if (!painter.end())
        throw PrinterError("impossibile completare il documento " + daQt(file));
}

double QtPrinter::fattoreDiScala(const std::vector<Testo>& testi, QPrinter& printer)
{
    const double pixelPerTwip = printer.resolution() / TwipPerPollice;
    double destra = 0;
    double basso = 0;
    Metriche metriche(printer);
    for (const auto& [testo, font, twips] : testi) {
        destra = std::max(destra, twips.x() * pixelPerTwip + metriche.di(font).horizontalAdvance(testo));
        basso = std::max(basso, twips.y() * pixelPerTwip + metriche.di(font).height());
    }
    // With an area of 9000 by 12000 pixels, texts reaching 10000 across and 15000 down give 0.9
    // and 0.8; the smaller, 0.8, fits both. No texts, or texts that fit, give 1.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    double scala = 1.0;
    if (destra > area.width())
        scala = area.width() / destra;
    if (basso > area.height())
        scala = std::min(scala, area.height() / basso);
    return scala;
}
