#pragma once

#include "runtime/core/IPrinter.h"
#include "runtime/printer/IDelivery.h"

#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QObject;
class QPrinter;

// The printed page: the texts of one document, drawn when it ends with QPainter on a PDF writer,
// on the paper of its delivery and scaled down as a whole when they do not fit the printable area, then
// handed to that delivery.
class QtPrinter : public IPrinter
{
public:
    explicit QtPrinter(std::unique_ptr<IDelivery> delivery);
    // Writes each document to this PDF file (replacing it), on A4; no print queue is involved.
    explicit QtPrinter(const QString& outputFile);
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    int fontCount() override;
    std::string fontName(int index) override;
    void setFontName(const std::string& name) override;
    void setFontSize(double points) override;
    void setCurrentX(float twips) override;
    void setCurrentY(float twips) override;
    // The first text of a document asks the delivery for its paper, and fails on one with no room inside its
    // margins.
    void print(const std::string& text) override;
    void endDoc() override;
    void killDoc() noexcept override;
    std::string destination() const override;
    // The delivery's late failures come to the handler through the event loop of the thread that made the
    // printer.
    void setLateFailureHandler(std::function<void(const std::string& reason)> handler) override;

    // Whether a page that does not fit the printable area is scaled down to fit (the default), or drawn as
    // it is and cut by the paper's margins.
    void setFitToPaper(bool fit);

    // The installed families that scale to any size, in the system's order, then "Courier" and "Courier New"
    // when the font configuration resolves them to an installed metric-compatible face; needs a
    // QGuiApplication.
    static QStringList fontFamilies();

private:
    struct Text
    {
        QString text;
        QFont font;
        QPointF twips; // the top-left corner of its line
    };

    // Draws the texts on the paper where the delivery points (that PDF file unless it prints itself); throws
    // PrinterError when it cannot be written whole.
    void draw(const std::vector<Text>& texts, const QPageLayout& paper, const QString& file) const;
    // The largest factor, at most 1, that brings every text's line box into the printable area.
    static double scaleFactor(const std::vector<Text>& texts, QPagedPaintDevice& device);

    // Where the delivery's late failures are posted; it outlives the delivery, which tells no more once gone.
    std::unique_ptr<QObject> m_uiThread;
    std::function<void(const std::string&)> m_lateFailure;
    std::unique_ptr<IDelivery> m_delivery;
    QStringList m_fonts;
    bool m_fontsRead = false;
    bool m_fitToPaper = true;
    QString m_fontName = QStringLiteral("Courier");
    double m_points = 12;
    double m_x = 0;
    double m_y = 0;
    // The paper while a document is open, and its texts so far.
    std::optional<QPageLayout> m_paper;
    std::vector<Text> m_texts;
};
