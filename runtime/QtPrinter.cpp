#include "QtPrinter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <memory>
#include <utility>

namespace {

constexpr double TwipPerPollice = 1440.0;

struct Alias
{
    QString nome;
    QStringList facce; // the metric-compatible faces the name may stand for
};

// A resolved family may carry its foundry, as in "Nimbus Mono PS [urw]".
QString senzaFonderia(QString famiglia)
{
    const qsizetype parentesi = famiglia.indexOf(QLatin1String(" ["));
    if (parentesi >= 0)
        famiglia.truncate(parentesi);
    return famiglia;
}

std::string daQt(const QString& testo)
{
    return testo.toUtf8().toStdString();
}

using Destinazione = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;

// The queue CUPS prints on when none is named; throws when there is none.
Destinazione codaPredefinita()
{
    Destinazione destinazione(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr),
                              [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!destinazione)
        throw PrinterError(std::string("nessuna stampante predefinita: ") + cupsLastErrorString());
    return destinazione;
}

// The queue's default paper with its printable area, and the paper's name for the job; A4 with Qt's
// margins when the queue does not tell.
QPageLayout paginaDellaCoda(cups_dest_t* coda, QByteArray& nomeCarta)
{
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, coda);
    cups_size_t carta{};
    const bool nota =
        info != nullptr && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, coda, info, 0, &carta) != 0;
    cupsFreeDestInfo(info);
    if (nota) {
        nomeCarta = carta.media;
        // CUPS gives sizes in hundredths of a millimetre.
        const QPageSize formato(QSizeF(carta.width / 100.0, carta.length / 100.0), QPageSize::Millimeter,
                                QString(), QPageSize::FuzzyMatch);
        const QMarginsF margini(carta.left / 100.0, carta.top / 100.0, carta.right / 100.0,
                                carta.bottom / 100.0);
        return QPageLayout(formato, QPageLayout::Portrait, margini, QPageLayout::Millimeter);
    }
    nomeCarta = "iso_a4_210x297mm";
    QPrinter predefinito(QPrinter::HighResolution);
    predefinito.setOutputFormat(QPrinter::PdfFormat);
    predefinito.setPageSize(QPageSize(QPageSize::A4));
    return predefinito.pageLayout();
}

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::QtPrinter(const QString& fileUscita) : m_fileUscita(fileUscita) {}

QtPrinter::~QtPrinter()
{
    killDoc();
}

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
        const QFontInfo risolto{QFont(nome)};
        if (risolto.fixedPitch() && facce.contains(senzaFonderia(risolto.family())))
            elenco.append(nome);
    }
    return elenco;
}

int QtPrinter::fontCount()
{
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
    if (!m_painter)
        apriDocumento();
    QFont font(m_nomeFont);
    font.setPointSizeF(m_punti);
    m_painter->setFont(font);
    const double scala = m_printer->resolution() / TwipPerPollice;
    // The position is the text's top-left corner; QPainter wants the baseline.
    const QFontMetricsF metriche(font, m_printer.get());
    m_painter->drawText(QPointF(m_x * scala, m_y * scala + metriche.ascent()), QString::fromStdString(testo));
}

void QtPrinter::endDoc()
{
    if (!m_painter)
        return;
    const bool scritto = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    if (!scritto) {
        killDoc();
        throw PrinterError("impossibile completare il documento " + daQt(m_fileDocumento));
    }
    if (m_coda.empty()) {
        m_fileDocumento.clear();
        return;
    }
    const QByteArray file = QFile::encodeName(m_fileDocumento);
    // The page is drawn on the queue's paper at its printable area already: CUPS must not scale it again.
    cups_option_t* opzioni = nullptr;
    int numeroOpzioni = cupsAddOption("media", m_carta.constData(), 0, &opzioni);
    numeroOpzioni = cupsAddOption("print-scaling", "none", numeroOpzioni, &opzioni);
    const int lavoro = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_coda.c_str(), file.constData(), "Scheda Spartix",
                                      numeroOpzioni, opzioni);
    const std::string errore = cupsLastErrorString();
    cupsFreeOptions(numeroOpzioni, opzioni);
    QFile::remove(m_fileDocumento);
    m_fileDocumento.clear();
    if (lavoro == 0)
        throw PrinterError("la coda di stampa " + m_coda + " ha rifiutato il documento: " + errore);
}

void QtPrinter::killDoc() noexcept
{
    try {
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_painter.reset();
        m_printer.reset();
        if (!m_fileDocumento.isEmpty())
            QFile::remove(m_fileDocumento);
        m_fileDocumento.clear();
    } catch (...) {
        // Nothing is left to drop if Qt itself fails here.
    }
}

void QtPrinter::apriDocumento()
{
    QPageLayout pagina;
    if (m_fileUscita.isEmpty()) {
        const Destinazione coda = codaPredefinita();
        m_coda = coda->name;
        pagina = paginaDellaCoda(coda.get(), m_carta);
        QTemporaryFile temporaneo(QDir::tempPath() + QStringLiteral("/spartix-XXXXXX.pdf"));
        temporaneo.setAutoRemove(false);
        if (!temporaneo.open())
            throw PrinterError("impossibile creare il file temporaneo di stampa in " +
                               daQt(QDir::tempPath()));
        m_fileDocumento = temporaneo.fileName();
    } else {
        m_coda.clear();
        m_fileDocumento = m_fileUscita;
    }

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(m_fileDocumento);
    printer->setDocName(QStringLiteral("Scheda Spartix"));
    printer->setCreator(QStringLiteral("Spartix"));
    if (pagina.isValid())
        printer->setPageLayout(pagina);
    else
        printer->setPageSize(QPageSize(QPageSize::A4));

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        if (!m_coda.empty())
            QFile::remove(m_fileDocumento);
        m_fileDocumento.clear();
        throw PrinterError("impossibile aprire il documento di stampa " + daQt(printer->outputFileName()));
    }
    m_printer = std::move(printer);
    m_painter = std::move(painter);
}
