#include "QtPrinter.h"

#include "runtime/printer/FileDelivery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr double TwipsPerInch = 1440.0;

struct Alias
{
    QString name;
    QStringList faces; // the metric-compatible faces the name may stand for
};

// A resolved family may carry its foundry, as in "Nimbus Mono PS [urw]".
QString withoutFoundry(QString family)
{
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    if (bracket >= 0)
        family.truncate(bracket);
    return family;
}

std::string toStd(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The metrics of each font on the printer, made again only when the font changes from one text to the next.
class Metrics
{
public:
    explicit Metrics(QPaintDevice& device) : m_device(device) {}

    const QFontMetricsF& of(const QFont& font)
    {
        if (!m_metrics || font != m_font) {
            m_metrics.emplace(font, &m_device);
            m_font = font;
        }
        return *m_metrics;
    }

private:
    QPaintDevice& m_device;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
};

// The PDF engine says nothing when the disk fills up under it, and the file then lacks its end or a part
// before it: only a file whose cross-reference table stands where its trailer says, ending the file, is
// whole.
bool isWhole(const QByteArray& pdf)
{
    const QByteArray end = pdf.trimmed();
    const QByteArray trailer = "%%EOF";
    const qsizetype startxref = end.lastIndexOf("startxref");
    if (!end.endsWith(trailer) || startxref < 0)
        return false;
    const qsizetype offset = startxref + qsizetype(sizeof "startxref") - 1;
    bool number = false;
    const qsizetype xref =
        end.mid(offset, end.size() - trailer.size() - offset).trimmed().toLongLong(&number);
    return number && xref > 0 && xref < startxref && pdf.mid(xref, 4) == "xref";
}

void checkWhole(const QString& pdfFile)
{
    QFile file(pdfFile);
    const QByteArray pdf = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!isWhole(pdf))
        throw PrinterError("il documento di stampa " + toStd(pdfFile) + " è incompleto (" +
                           std::to_string(pdf.size()) + " byte): spazio esaurito o errore di scrittura in " +
                           toStd(QFileInfo(pdfFile).absolutePath()));
}

} // namespace

QtPrinter::QtPrinter(std::unique_ptr<IDelivery> delivery)
    : m_uiThread(std::make_unique<QObject>()), m_delivery(std::move(delivery))
{
    m_delivery->setLateFailureHandler([this](const std::string& reason) {
        QMetaObject::invokeMethod(
            m_uiThread.get(),
            [this, reason] {
                if (m_lateFailure)
                    m_lateFailure(reason);
            },
            Qt::QueuedConnection);
    });
}

QtPrinter::QtPrinter(const QString& outputFile) : QtPrinter(std::make_unique<FileDelivery>(outputFile)) {}

QtPrinter::~QtPrinter() = default;

QStringList QtPrinter::fontFamilies()
{
    // A face that is only bitmaps at a few screen sizes (Windows's own "Courier", ahead of "Courier New" in
    // its list) cannot print at the sheet's sizes on a printer's resolution: only faces that scale count.
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family))
            families.append(family);
    const Alias alias[] = {
        {QStringLiteral("Courier"),
         {QStringLiteral("Nimbus Mono PS"), QStringLiteral("Nimbus Mono"), QStringLiteral("Nimbus Mono L")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")}},
    };
    for (const auto& [name, faces] : alias) {
        if (families.contains(name))
            continue;
        const QFontInfo resolved{QFont(name)};
        if (resolved.fixedPitch() && faces.contains(withoutFoundry(resolved.family())))
            families.append(name);
    }
    return families;
}

int QtPrinter::fontCount()
{
    m_fonts = fontFamilies();
    m_fontsRead = true;
    return static_cast<int>(m_fonts.size());
}

std::string QtPrinter::fontName(int index)
{
    if (!m_fontsRead)
        fontCount();
    if (index < 0 || index >= m_fonts.size())
        throw PrinterError("nessun font alla posizione " + std::to_string(index) + " di " +
                           std::to_string(m_fonts.size()));
    return toStd(m_fonts.at(index));
}

void QtPrinter::setFontName(const std::string& name)
{
    m_fontName = QString::fromStdString(name);
}

void QtPrinter::setFontSize(double points)
{
    if (!(points > 0))
        throw PrinterError("dimensione del font non valida: " + std::to_string(points));
    m_points = points;
}

void QtPrinter::setCurrentX(float twips)
{
    m_x = twips;
}

void QtPrinter::setCurrentY(float twips)
{
    m_y = twips;
}

void QtPrinter::print(const std::string& text)
{
    if (!m_paper) {
        const QPageLayout paper = m_delivery->paper();
        // Margins that meet leave no room, and the page scaled to fit it would come out upside down.
        if (paper.paintRect().isEmpty())
            throw PrinterError("la carta " + toStd(paper.pageSize().name()) +
                               " è troppo piccola per i suoi margini");
        m_paper = paper;
    }
    QFont font(m_fontName);
    font.setPointSizeF(m_points);
    m_texts.push_back({QString::fromStdString(text), font, QPointF(m_x, m_y)});
}

// The page is known whole only here, and the scale that makes it fit depends on all of it: its texts wait
// for the end of the document to be drawn.
void QtPrinter::endDoc()
{
    if (!m_paper)
        return;
    const QPageLayout paper = *m_paper;
    const std::vector<Text> texts = std::move(m_texts);
    killDoc();
    QTemporaryFile document(QDir::tempPath() +
                            QStringLiteral("/spartix-%1-XXXXXX.pdf").arg(QCoreApplication::applicationPid()));
    if (!document.open())
        throw PrinterError("impossibile creare il file temporaneo di stampa in " + toStd(QDir::tempPath()));
    draw(texts, paper, document.fileName());
    m_delivery->deliver(document.fileName());
}

std::string QtPrinter::destination() const
{
    return m_delivery->destination().toStdString();
}

void QtPrinter::killDoc() noexcept
{
    m_paper.reset();
    m_texts.clear();
}

void QtPrinter::setLateFailureHandler(std::function<void(const std::string& reason)> handler)
{
    m_lateFailure = std::move(handler);
}

void QtPrinter::setFitToPaper(bool fit)
{
    m_fitToPaper = fit;
}

void QtPrinter::draw(const std::vector<Text>& texts, const QPageLayout& paper, const QString& file) const
{
    std::unique_ptr<QPagedPaintDevice> device = m_delivery->target(file);
    const QString title = QStringLiteral("Scheda Spartix");
    const QString creator = QStringLiteral("Spartix");
    if (auto* writer = dynamic_cast<QPdfWriter*>(device.get())) {
        writer->setTitle(title);
        writer->setCreator(creator);
    } else if (auto* printer = dynamic_cast<QPrinter*>(device.get())) {
        printer->setDocName(title);
        printer->setCreator(creator);
    }
    device->setPageLayout(paper);

    QPainter painter;
    if (!painter.begin(device.get()))
        throw PrinterError("impossibile aprire il documento di stampa " + toStd(file));
    // The painter's origin is the printable area's top-left corner, which the scaling keeps in place.
    const double scale = m_fitToPaper ? scaleFactor(texts, *device) : 1.0;
    painter.scale(scale, scale);
    const double pixelPerTwip = device->logicalDpiY() / TwipsPerInch;
    Metrics metrics(*device);
    for (const auto& [text, font, twips] : texts) {
        painter.setFont(font);
        // The position is the text's top-left corner; QPainter wants the baseline.
        painter.drawText(
            QPointF(twips.x() * pixelPerTwip, twips.y() * pixelPerTwip + metrics.of(font).ascent()), text);
    }
    if (!painter.end())
        throw PrinterError("impossibile completare il documento " + toStd(file));
    // A PDF written to a file is read back whole once its writer has closed it: a full disk cuts it short
    // without a word.
    if (dynamic_cast<QPdfWriter*>(device.get())) {
        device.reset();
        checkWhole(file);
    }
}

double QtPrinter::scaleFactor(const std::vector<Text>& texts, QPagedPaintDevice& device)
{
    const double pixelPerTwip = device.logicalDpiY() / TwipsPerInch;
    double right = 0;
    double bottom = 0;
    Metrics metrics(device);
    for (const auto& [text, font, twips] : texts) {
        right = std::max(right, twips.x() * pixelPerTwip + metrics.of(font).horizontalAdvance(text));
        bottom = std::max(bottom, twips.y() * pixelPerTwip + metrics.of(font).height());
    }
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    double scale = 1.0;
    if (right > area.width())
        scale = area.width() / right;
    if (bottom > area.height())
        scale = std::min(scale, area.height() / bottom);
    return scale;
}
