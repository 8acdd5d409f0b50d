#include "Disegno.h"

#include "PulsanteColorato.h"
#include "runtime/PngImages.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

QRect rettangolo(int left, int top, int width, int height)
{
    return {pixel(left), pixel(top), pixel(width), pixel(height)};
}

QFont carattere(const QString& famiglia, double punti, bool grassetto)
{
    QFont font(famiglia);
    font.setPointSizeF(punti);
    font.setWeight(grassetto ? QFont::Bold : QFont::Normal);
    // The sizes are the design's; hinting must not push a line out of its fixed-width label.
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

QFont caratterePassoFisso(const QString& famiglia, double punti)
{
    QFont font = carattere(famiglia, punti);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    if (QFontInfo(font).fixedPitch())
        return font;
    // Qt finds a substitute through the "monospace" alias, which not every font configuration defines.
    const QStringList famiglie = QFontDatabase::families();
    const auto fissa = std::find_if(famiglie.begin(), famiglie.end(), [](const QString& nome) {
        return QFontDatabase::isFixedPitch(nome) && QFontDatabase::isSmoothlyScalable(nome);
    });
    if (fissa != famiglie.end())
        font.setFamilies({famiglia, *fissa});
    return font;
}

void coloraSfondo(QWidget& widget, QColor sfondo)
{
    QPalette tavolozza = widget.palette();
    // Buttons fill with their Button role, everything else with Window.
    tavolozza.setColor(QPalette::Window, sfondo);
    tavolozza.setColor(widget.backgroundRole(), sfondo);
    widget.setPalette(tavolozza);
    widget.setAutoFillBackground(true);
}

QLabel* etichetta(QWidget* contenitore, const QString& nome, const QString& testo, const QRect& posizione,
                  const QFont& font, QColor testoColore, QColor sfondo, Qt::Alignment allineamento)
{
    auto* label = new QLabel(testo, contenitore);
    label->setObjectName(nome);
    label->setGeometry(posizione);
    label->setFont(font);
    label->setAlignment(allineamento);
    label->setTextFormat(Qt::PlainText);
    QPalette tavolozza = label->palette();
    tavolozza.setColor(QPalette::WindowText, testoColore);
    label->setPalette(tavolozza);
    if (sfondo.isValid())
        coloraSfondo(*label, sfondo);
    return label;
}

QPushButton* pulsante(QWidget* contenitore, const QString& nome, const QString& testo, const QRect& posizione,
                      const QFont& font, QColor sfondo)
{
    auto* button = sfondo.isValid() ? new PulsanteColorato(contenitore, testo, sfondo)
                                    : new QPushButton(testo, contenitore);
    button->setObjectName(nome);
    button->setGeometry(posizione);
    button->setFont(font);
    // Enter presses the button that has the focus, as on the system's own forms.
    button->setAutoDefault(true);
    return button;
}

Telaio telaio(const QString& nome, const QString& titolo, Qt::WindowFlags tipo, QColor sfondo)
{
    Telaio telaio{std::make_unique<QMainWindow>(nullptr, tipo), nullptr, nullptr, nullptr};
    QMainWindow& finestra = *telaio.finestra;
    finestra.setObjectName(nome);
    finestra.setWindowTitle(titolo);
    finestra.setWindowIcon(programIcon());

    // The menu bar keeps the system's colours: only the client area is coloured.
    telaio.menu = new QMenuBar(&finestra);
    telaio.menu->setObjectName("menu");
    telaio.esci = telaio.menu->addAction("Esci");
    telaio.esci->setObjectName("MnuEsci");
    finestra.setMenuBar(telaio.menu);

    telaio.area = new QWidget(&finestra);
    telaio.area->setObjectName("area");
    telaio.area->setFixedSize(pixel(11910), pixel(8340));
    coloraSfondo(*telaio.area, sfondo);
    finestra.setCentralWidget(telaio.area);
    return telaio;
}
