#include "FrmInizio.h"

#include "Disegno.h"
#include "Forma.h"
#include "Programma.h"
#include "runtime/core/ILauncher.h"
#include "runtime/core/IMessageBox.h"
#include "runtime/native/NoMoveHints.h"
#include "runtime/native/OffTaskbar.h"
#include "runtime/qt/Accessibility.h"
#include "runtime/qt/PngImages.h"
#include "worksheet/Preset.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <array>
#include <exception>
#include <utility>

namespace {

const QString NomeLista = QStringLiteral("Tipo di esercizio");

QString testo(std::string_view vista)
{
    return QString::fromUtf8(vista.data(), static_cast<qsizetype>(vista.size()));
}

// Where each range button stands, in twips, in the order of the presets.
struct PostoIntervallo
{
    int sinistra;
    int alto;
};
constexpr auto PostiIntervalli =
    std::to_array<PostoIntervallo>({{5130, 2565}, {5130, 3975}, {8010, 3975}, {7995, 2580}});
static_assert(PostiIntervalli.size() == PresetIntervalli.size(), "a place for every range button");
// The order the design draws the range buttons in, and their tab order, by preset.
constexpr auto DisegnoIntervalli = std::to_array<std::size_t>({3, 2, 0, 1});
constexpr auto TabulazioneIntervalli = std::to_array<std::size_t>({0, 2, 1, 3});

constexpr bool unaVoltaOgnuno(const auto& presets)
{
    std::array<int, PresetIntervalli.size()> volte{};
    for (const std::size_t preset : presets)
        if (preset >= volte.size() || ++volte[preset] > 1)
            return false;
    return presets.size() == volte.size();
}
static_assert(unaVoltaOgnuno(DisegnoIntervalli), "every range button drawn once");
static_assert(unaVoltaOgnuno(TabulazioneIntervalli), "every range button in the tab order once");

} // namespace

FrmInizio::FrmInizio(FormLifecycle& lifecycle, Programma& programma, Services services)
    : QtForm(lifecycle), m_programma(programma), m_services(services)
{
}

// The controls whose clicks the window answers, as the design made them.
struct FrmInizio::Comandi
{
    QAction* mnuEsci = nullptr;
    QAction* mnuInfo = nullptr;
    // The range buttons in the order of the presets.
    std::array<QPushButton*, PresetIntervalli.size()> intervalli{};
    QPushButton* command9 = nullptr;
};

std::unique_ptr<QWidget> FrmInizio::buildWindow()
{
    Comandi comandi;
    std::unique_ptr<QMainWindow> finestra = disegna(comandi);
    collega(*finestra, comandi);
    return finestra;
}

std::unique_ptr<QMainWindow> FrmInizio::disegna(Comandi& comandi)
{
    auto [finestra, menu, esci, area] =
        telaio("FrmInizio", "     STAMPA SCHEDE", Qt::Tool | Qt::FramelessWindowHint, QColor(0xC0FFC0));
    keepOffTaskbar(*finestra);
    applyNoMoveHints(*finestra);
    comandi.mnuEsci = esci;
    // Speech turns a lone "?" into nothing.
    comandi.mnuInfo = new SpokenAction("?", "Informazioni", menu);
    comandi.mnuInfo->setObjectName("mnuInfo");
    menu->addAction(comandi.mnuInfo);

    // From the bottom of the stacking order up: each control is drawn over those made before it.
    auto* shape1 = new Forma(area, "Shape1", QColor(0x00C0C0), 2);
    shape1->setGeometry(rettangolo(0, 30, 11655, 1620));
    auto* shape2 = new Forma(area, "Shape2", QColor(0x80FFFF), 1);
    shape2->setGeometry(rettangolo(60, 0, 11655, 1545));

    const QColor rosso(0xC00000);
    const QColor ciano(0x80FFFF);
    etichetta(area, "Label3",
              "  Ideazione, progettazione e realizzazione: ", rettangolo(240, 7245, 11205, 495),
              carattere("Arial", 14.25, true), QColor(Qt::black), ciano);
    etichetta(area, "Label5", "Il software di Tavarno", rettangolo(6420, 7290, 3255, 345),
              carattere("Arial", 14.25, true), rosso, ciano);
    etichetta(area, "Label2", "SPARTIX . 1", rettangolo(270, 60, 11265, 795), carattere("Arial", 36, true),
              rosso, ciano, Qt::AlignHCenter | Qt::AlignTop);
    etichetta(area, "Label7", "Stampa schede", rettangolo(8865, 1125, 2415, 375),
              carattere("Arial", 15.75, true), rosso);

    auto* image1 = new QLabel(area);
    image1->setObjectName("Image1");
    image1->setGeometry(rettangolo(255, 2475, 4500, 4500));
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1->setPixmap(readPng(":/immagini/titolo.png"));
    image1->setAccessibleName("Spartix: divisioni con il dividendo, il divisore o il quoto da trovare");

    const QFont arial = carattere("Arial", 9.75, true);
    const QColor giallo(0xFFFF00);
    for (const std::size_t preset : DisegnoIntervalli) {
        const PresetIntervallo& intervallo = PresetIntervalli[preset];
        const PostoIntervallo& posto = PostiIntervalli[preset];
        comandi.intervalli[preset] =
            pulsante(area, testo(intervallo.pulsante), testo(intervallo.didascalia),
                     rettangolo(posto.sinistra, posto.alto, 2640, 645), arial, giallo);
    }
    // Command1, the first preset, is the default button.
    QPushButton* command1 = comandi.intervalli[0];
    command1->setDefault(true);

    m_combo1 = new SpokenComboBox(NomeLista, area);
    m_combo1->setObjectName("Combo1");
    m_combo1->setEditable(false);
    m_combo1->setGeometry(rettangolo(135, 1740, 11550, 615));
    m_combo1->setFont(carattere("Times New Roman", 21.75));
    // The system style would shade the list's colour away, and a style sheet here would make every repaint
    // add to the pixmap cache: the classic style draws it flat from the palette.
    QStyle* classico = QStyleFactory::create("Windows");
    classico->setParent(m_combo1);
    m_combo1->setStyle(classico);
    QPalette tavolozza = m_combo1->palette();
    for (QPalette::ColorRole ruolo : {QPalette::Base, QPalette::Button, QPalette::Window})
        tavolozza.setColor(ruolo, QColor(0xFFFFC0));
    tavolozza.setColor(QPalette::Text, Qt::black);
    tavolozza.setColor(QPalette::ButtonText, Qt::black);
    m_combo1->setPalette(tavolozza);
    m_combo1->view()->setPalette(tavolozza);

    QPushButton* command9 = pulsante(area, "Command9", "E S C I", rettangolo(5025, 6375, 5610, 495),
                                     carattere("MS Sans Serif", 8.25, true), QColor(0xFFE0C0));
    command9->setAccessibleName("Esci");

    QWidget* precedente = nullptr;
    for (const std::size_t preset : TabulazioneIntervalli) {
        if (precedente)
            QWidget::setTabOrder(precedente, comandi.intervalli[preset]);
        precedente = comandi.intervalli[preset];
    }
    QWidget::setTabOrder(precedente, m_combo1);
    QWidget::setTabOrder(m_combo1, command9);

    // The caption of "60 A 99" opens a sheet up to 90: a listener also hears the range the sheet will have,
    // in words that differ enough from the caption's for Orca 48, which leaves out a description much like
    // the name ("Numeri da 60 a 90" is).
    for (std::size_t i = 0; i < comandi.intervalli.size(); ++i) {
        QString livello = testo(PresetIntervalli[i].TestoLivello);
        livello[0] = livello[0].toLower();
        comandi.intervalli[i]->setAccessibleDescription("Apre la scheda dei " + livello);
    }
    comandi.command9 = command9;

    finestra->setFixedSize(finestra->sizeHint());
    command1->setFocus();
    return std::move(finestra);
}

void FrmInizio::collega(QMainWindow& finestra, const Comandi& comandi)
{
    QObject::connect(comandi.mnuEsci, &QAction::triggered, &finestra, [this] { esci(); });
    QObject::connect(comandi.mnuInfo, &QAction::triggered, &finestra, [this] { mnuInfoClick(); });
    for (std::size_t i = 0; i < comandi.intervalli.size(); ++i)
        QObject::connect(comandi.intervalli[i], &QPushButton::clicked, &finestra,
                         [this, i] { CommandClick(static_cast<int>(i)); });
    QObject::connect(comandi.command9, &QPushButton::clicked, &finestra, [this] { esci(); });
    // Enter that no button took presses Command1, the default button; Esc is left to nobody.
    invioAlRilascio(finestra, *comandi.intervalli[0]);
}

void FrmInizio::zoomWindow(QWidget& finestra, double zoom)
{
    disegnaInScala(finestra, zoom);
}

void FrmInizio::Load()
{
    for (const TipoEsercizio& tipo : TipiEsercizio)
        m_combo1->addItem(testo(tipo.testoLista));
    m_combo1->setCurrentText(testo(TipiEsercizio[0].testoLista));
}

void FrmInizio::CommandClick(int preset)
{
    applicaIntervallo(m_programma.modulo1().impostazioni, PresetIntervalli[static_cast<std::size_t>(preset)]);
    ApriScheda();
}

void FrmInizio::ApriScheda()
{
    applicaTipoEsercizio(m_programma.modulo1().impostazioni, m_combo1->currentIndex());
    m_programma.finestraStampa().loadForm();
    m_programma.finestraStampa().show();
}

void FrmInizio::esci()
{
    m_programma.finestraSfondo().unloadForm();
    unloadForm();
}

void FrmInizio::QueryUnload()
{
    esci();
}

void FrmInizio::Unload()
{
    esci();
}

void FrmInizio::Deactivate()
{
    hide();
}

void FrmInizio::mnuInfoClick()
{
    try {
        m_services.launcher.start("infosito.exe");
    } catch (const std::exception&) {
        m_services.messageBox.show(" File mancante");
    }
}
