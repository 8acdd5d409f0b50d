/*
 * Builds and runs the window that shows a sheet of exercises in a grid of labels and prints it.
 * buildWindow creates the controls and then wires them; Load writes the two headings, sets the
 * counts and draws new operations, but leaves the grid empty. The option buttons only store counts
 * in m_scheda, and the view buttons copy that many lines into the grid and record them as the
 * lines shown. The form object outlives its window, so Load must bring m_scheda back in step with
 * the new controls.
 */
#include "FrmStampa.h"

#include "Disegno.h"
#include "Programma.h"
#include "PulsanteOpzione.h"
#include "runtime/core/IAnnouncer.h"
#include "runtime/native/NoMoveHints.h"
#include "runtime/qt/SinglePress.h"
#include "worksheet/GeneraOperazioni.h"
#include "worksheet/Lettura.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A frame as the design has it: its own background, a caption or none, controls placed from its top-left.
QGroupBox* cornice(QWidget* contenitore, const QString& nome, const QString& titolo, const QRect& posizione,
                   const QFont& font, QColor sfondo)
{
    auto* frame = new QGroupBox(titolo, contenitore);
    frame->setObjectName(nome);
    frame->setGeometry(posizione);
    frame->setFont(font);
    coloraSfondo(*frame, sfondo);
    return frame;
}

PulsanteOpzione* opzione(QGroupBox* frame, const QString& nome, const QString& testo, const QRect& posizione)
{
    auto* option = new PulsanteOpzione(frame, nome, testo);
    option->setGeometry(posizione);
    option->setFont(carattere("Arial", 8.25));
    coloraSfondo(*option, QColor(0xC0C0FF));
    return option;
}

// Tab enters a group of options at its selected one: only that one takes the focus from the keyboard.
void soloLaSceltaDalTasto(const std::vector<QRadioButton*>& gruppo)
{
    for (QRadioButton* option : gruppo)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Calls a handler when the watched control receives the focus, by mouse, by Tab or by showing.
class AllaPresaDelFuoco : public QObject
{
public:
    // The control is the QObject parent, so the filter is destroyed with it; installEventFilter
    // takes no ownership.
    AllaPresaDelFuoco(QObject* genitore, std::function<void()> gestore)
        : QObject(genitore), m_gestore(std::move(gestore))
    {
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The handler runs first, then the base class lets the event through, so the control still
        // takes the focus as usual.
        if (evento->type() == QEvent::FocusIn)
            m_gestore();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void()> m_gestore;
};

} // namespace

// m_stampaFoglio is built from m_scheda, so m_scheda must stay declared before it in the class.
// The settings already exist at this point because Programma declares its Modulo1 before its
// windows.
FrmStampa::FrmStampa(FormLifecycle& lifecycle, Programma& programma, Services services)
    : QtForm(lifecycle), m_programma(programma), m_services(services),
      m_stampaFoglio(m_scheda, programma.modulo1().impostazioni, services.printerProvider,
                     services.messageBox, services.announcer)
{
}

// Indices run from 1 to 120, ten to an exercise and four exercises to a band; 121 would give band
// 3, past the end of primaRiga. For 47: exercise 5, item 7, column 0, band 1, so top is 3195 + 210
// * 6 = 4455, less 15 for the range 42 to 49, and the result is {105, 4440, 2145, 225}.
std::array<int, 4> FrmStampa::posizioneLblOp(int indice)
{
    static constexpr std::array<int, 4> sinistre{105, 2280, 4455, 6630};
    static constexpr std::array<int, 3> primaRiga{990, 3195, 5400};
    const int esercizio = (indice - 1) / OperazioniPerEsercizioMassime + 1;
    const int elemento = (indice - 1) % OperazioniPerEsercizioMassime + 1;
    const int colonna = (esercizio - 1) % EserciziPerFascia;
    const int fascia = (esercizio - 1) / EserciziPerFascia;
    int top = primaRiga[static_cast<std::size_t>(fascia)] + 210 * (elemento - 1);
    // The third band's second row stands 195 below its first, not 210.
    if (fascia == 2 && elemento > 1)
        top -= 15;
    if (indice >= 42 && indice <= 49)
        top -= 15;
    if (indice == 61)
        top = 3210;
    const int height = (indice == 3 || indice == 87) ? 255 : 225;
    return {sinistre[static_cast<std::size_t>(colonna)], top, 2145, height};
}

// The controls whose clicks the window answers, as the design made them; the print buttons are members.
struct FrmStampa::Comandi
{
    QAction* mnuEsci = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QRadioButton* opt3 = nullptr;
    QRadioButton* opt5 = nullptr;
    QRadioButton* opt10 = nullptr;
    QPushButton* cmdSchedaAlunni = nullptr;
    QPushButton* cmdSchedaDocenti = nullptr;
    QPushButton* cmdRicomincia = nullptr;
    QPushButton* command1 = nullptr;
};

// disegna must come first, since collega uses the pointers it puts in comandi. The struct may end
// here because the controls belong to the window.
std::unique_ptr<QWidget> FrmStampa::buildWindow()
{
    Comandi comandi;
    std::unique_ptr<QMainWindow> finestra = disegna(comandi);
    collega(*finestra, comandi);
    return finestra;
}

std::unique_ptr<QMainWindow> FrmStampa::disegna(Comandi& comandi)
{
    const QColor azzurro(0xC0C0FF);
    auto [finestra, menu, esci, area] = telaio("FrmStampa", "STAMPA SCHEDE DELLE DIVISIONI",
                                               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
                                               azzurro);
    applyNoMoveHints(*finestra);
    comandi.mnuEsci = esci;

    const QColor blu(0x0000C0);
    const QFont arial12 = carattere("Arial", 12);
    m_label2 = etichetta(area, "Label2", "", rettangolo(150, 15, 2205, 435), arial12, blu, azzurro);
    m_label1 = etichetta(area, "Label1", "", rettangolo(150, 495, 9225, 345), arial12, blu);

    const QFont courier = caratterePassoFisso("Courier New", 8.25);
    const QColor testoSistema = area->palette().color(QPalette::ButtonText);
    // Slot 0 of m_lblOp stays null, so that lblOp(indice) needs no shift.
    for (int indice = 1; indice <= CelleDelFoglio; ++indice) {
        const auto [left, top, width, height] = posizioneLblOp(indice);
        m_lblOp[static_cast<std::size_t>(indice)] =
            etichetta(area, QString("LblOp(%1)").arg(indice), "", rettangolo(left, top, width, height),
                      courier, testoSistema, QColor(0xC0FFFF));
    }
    // The cells are still empty, so each exercise starts out named as "vuoto"; the loop must have
    // made all the labels by now.
    nominaCelle();

    const QFont sansSerif = carattere("MS Sans Serif", 8.25);
    const QFont sansSerifGrassetto = carattere("MS Sans Serif", 8.25, true);
    const QColor bluFrame(0x8080FF);
    QGroupBox* frame1 = cornice(area, "Frame1", "", rettangolo(8910, 840, 3015, 6615), sansSerif, azzurro);

    // Positions are relative to the parent: Frame2 at (90, 330) inside Frame1 at (8910, 840)
    // stands at (9000, 1170) in the area. Radio buttons exclude each other only within one parent,
    // so separate frames keep the two choices independent.
    QGroupBox* frame2 =
        cornice(frame1, "Frame2", "Esercizi", rettangolo(90, 330, 1365, 2115), sansSerif, bluFrame);
    auto* opt1 = comandi.opt1 = opzione(frame2, "Opt1", "4 esercizi", rettangolo(105, 510, 1185, 195));
    auto* opt2 = comandi.opt2 = opzione(frame2, "Opt2", "8 esercizi", rettangolo(150, 1020, 1125, 225));
    auto* opt3 = comandi.opt3 = opzione(frame2, "Opt3", "12 esercizi", rettangolo(150, 1530, 1125, 225));
    // This and opt10 below must agree with the counts Load sets: checking an option in code does
    // not emit clicked, so m_scheda would not follow.
    opt3->setChecked(true);

    QGroupBox* frame5 =
        cornice(frame1, "Frame5", "Operazioni", rettangolo(1500, 330, 1395, 2115), sansSerif, bluFrame);
    auto* opt5 = comandi.opt5 =
        opzione(frame5, "Opt5", "5 operazioni per esercizio", rettangolo(45, 450, 1275, 540));
    auto* opt10 = comandi.opt10 =
        opzione(frame5, "Opt10", "10 operazioni per esercizio", rettangolo(60, 1260, 1275, 555));
    opt10->setChecked(true);

    const QFont arial8 = carattere("Arial", 8.25);
    QGroupBox* frame3 =
        cornice(frame1, "Frame3", "ALUNNI", rettangolo(60, 2580, 2835, 1485), sansSerifGrassetto, bluFrame);
    QPushButton* cmdSchedaAlunni = comandi.cmdSchedaAlunni =
        pulsante(frame3, "CmdSchedaAlunni", "VISUALIZZA SCHEDA ALUNNI", rettangolo(120, 210, 2655, 540),
                 arial8, azzurro);
    m_cmdStampaAlunni = pulsante(frame3, "CmdStampaAlunni", "STAMPA SCHEDA ", rettangolo(120, 840, 2655, 540),
                                 arial8, azzurro);
    m_cmdStampaAlunni->setAccessibleName("Stampa scheda alunni");
    m_cmdStampaAlunni->hide();

    QGroupBox* frame4 =
        cornice(frame1, "Frame4", "DOCENTI", rettangolo(90, 4200, 2835, 1485), sansSerifGrassetto, bluFrame);
    QPushButton* cmdSchedaDocenti = comandi.cmdSchedaDocenti =
        pulsante(frame4, "CmdSchedaDocenti", "VISUALIZZA SCHEDA DOCENTI", rettangolo(120, 210, 2655, 540),
                 arial8, azzurro);
    m_cmdStampaDocenti = pulsante(frame4, "CmdStampaDocenti", "STAMPA SCHEDA",
                                  rettangolo(120, 840, 2655, 540), arial8, azzurro);
    m_cmdStampaDocenti->setAccessibleName("Stampa scheda docenti");
    m_cmdStampaDocenti->hide();

    QPushButton* cmdRicomincia = comandi.cmdRicomincia =
        pulsante(frame1, "CmdRicomincia", "Cancella scheda", rettangolo(90, 5790, 2835, 540),
                 carattere("Arial", 9.75, true), QColor(0xFF8080));
    QPushButton* command1 = comandi.command1 =
        pulsante(area, "Command1", "ESCI", rettangolo(8940, 7590, 2925, 525), carattere("Arial", 12, true));

    // Tab follows this list, not the order of creation. setTabOrder puts its second control after
    // its first, so the pairs are chained from front to back.
    const std::vector<QWidget*> ordine{opt5,
                                       opt10,
                                       opt2,
                                       opt1,
                                       opt3,
                                       m_cmdStampaAlunni,
                                       cmdSchedaAlunni,
                                       cmdSchedaDocenti,
                                       m_cmdStampaDocenti,
                                       cmdRicomincia,
                                       command1};
    for (std::size_t i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    finestra->setFixedSize(finestra->sizeHint());
    opt10->setFocus();
    // finestra is a structured binding, which a return does not move from by itself; without
    // std::move the unique_ptr would have to be copied, which does not compile.
    return std::move(finestra);
}

void FrmStampa::zoomWindow(QWidget& finestra, double zoom)
{
    disegnaInScala(finestra, zoom);
}

// The window is the context object of each connection, so the handlers go with it, while this form
// object stays and is wired anew at the next load.
void FrmStampa::collega(QMainWindow& finestra, const Comandi& comandi)
{
    QObject::connect(comandi.mnuEsci, &QAction::triggered, &finestra, [this] { chiudi(); });
    const std::vector<QRadioButton*> esercizi{comandi.opt1, comandi.opt2, comandi.opt3};
    const std::vector<QRadioButton*> operazioni{comandi.opt5, comandi.opt10};
    soloLaSceltaDalTasto(esercizi);
    soloLaSceltaDalTasto(operazioni);
    for (const auto& scelta : {std::pair{comandi.opt1, EserciziSelezionabili[0]},
                               std::pair{comandi.opt2, EserciziSelezionabili[1]},
                               std::pair{comandi.opt3, EserciziSelezionabili[2]}}) {
        const std::int16_t n = scelta.second;
        QObject::connect(scelta.first, &QRadioButton::clicked, &finestra,
                         [this, n] { m_scheda.NumeroEsercizi = n; });
        // toggled also comes from the option that loses the choice, so the focus policies are set
        // again on each change. The vector is captured by copy because the local one ends with
        // this method.
        QObject::connect(scelta.first, &QRadioButton::toggled, &finestra,
                         [esercizi] { soloLaSceltaDalTasto(esercizi); });
    }
    for (const auto& scelta : {std::pair{comandi.opt5, OperazioniSelezionabili[0]},
                               std::pair{comandi.opt10, OperazioniSelezionabili[1]}}) {
        const std::int16_t m = scelta.second;
        QObject::connect(scelta.first, &QRadioButton::clicked, &finestra,
                         [this, m] { m_scheda.OperazioniPerEsercizio = m; });
        QObject::connect(scelta.first, &QRadioButton::toggled, &finestra,
                         [operazioni] { soloLaSceltaDalTasto(operazioni); });
    }

    QObject::connect(comandi.cmdSchedaAlunni, &QPushButton::clicked, &finestra,
                     [this] { visualizza(m_scheda.RigaAlunni, "Scheda alunni"); });
    QObject::connect(comandi.cmdSchedaDocenti, &QPushButton::clicked, &finestra,
                     [this] { visualizza(m_scheda.RigaDocenti, "Scheda docenti"); });
    // Taking the focus, by mouse, by Tab or by showing, brings out the view's print button.
    comandi.cmdSchedaAlunni->installEventFilter(
        new AllaPresaDelFuoco(comandi.cmdSchedaAlunni, [this] { m_cmdStampaAlunni->show(); }));
    comandi.cmdSchedaDocenti->installEventFilter(
        new AllaPresaDelFuoco(comandi.cmdSchedaDocenti, [this] { m_cmdStampaDocenti->show(); }));
    // A double click, or the clicks of an impatient hand while the page goes out, print one page; the other
    // button pressed right after prints its own.
    for (const auto& [pulsante, stampa] :
         {std::pair{m_cmdStampaAlunni, &StampaFoglio::CmdStampaAlunniClick},
          std::pair{m_cmdStampaDocenti, &StampaFoglio::CmdStampaDocentiClick}}) {
        auto* unaPressione = new SinglePress(pulsante);
        // stampa = stampa makes a plain copy of the member pointer, because a C++17 lambda cannot
        // capture a structured binding by name.
        QObject::connect(pulsante, &QPushButton::clicked, &finestra, [this, unaPressione, stampa = stampa] {
            unaPressione->run([this, stampa] { (m_stampaFoglio.*stampa)(); });
        });
    }
    QObject::connect(comandi.cmdRicomincia, &QPushButton::clicked, &finestra,
                     [this] { CmdRicominciaClick(); });
    // Unlike the menu entry, this button unloads directly; the start window comes back through
    // QueryUnload and Unload, which both call chiudi.
    QObject::connect(comandi.command1, &QPushButton::clicked, &finestra, [this] { unloadForm(); });
}

// The labels must exist before this runs. The counts go back to the full sheet because m_scheda
// may still hold the choices made in an earlier window, while the new one has opt3 and opt10
// checked.
void FrmStampa::Load()
{
    const Impostazioni& impostazioni = m_programma.modulo1().impostazioni;
    m_label2->setText(QString::fromStdString(impostazioni.TestoLivello));
    m_label1->setText(QString::fromStdString(impostazioni.TestoConsegna));
    m_scheda.OperazioniPerEsercizio = OperazioniPerEsercizioMassime;
    m_scheda.NumeroEsercizi = EserciziPerFoglio;
    m_scheda.TipoStampa = 0;
    GeneraOperazioni();
}

// An exercise counts as empty when its first cell is, since visualizza fills from item 1. With 8
// exercises of 5 items shown, cells 21 to 25 are read out as exercise 3, cells 26 to 30 get an
// empty name and cell 81 says "Esercizio 9: vuoto".
void FrmStampa::nominaCelle()
{
    // A listener hears each line in words with its exercise and item, and an empty exercise once, not its
    // ten empty cells one by one.
    for (int esercizio = 1; esercizio <= EserciziPerFoglio; ++esercizio) {
        const int primo = OperazioniPerEsercizioMassime * (esercizio - 1);
        const bool vuoto = lblOp(primo + 1)->text().isEmpty();
        for (int elemento = 1; elemento <= OperazioniPerEsercizioMassime; ++elemento) {
            QLabel* cella = lblOp(primo + elemento);
            QString nome;
            if (vuoto && elemento == 1)
                nome = QString("Esercizio %1: vuoto").arg(esercizio);
            else if (!cella->text().isEmpty())
                nome = QString("Esercizio %1, operazione %2: %3")
                           .arg(esercizio)
                           .arg(elemento)
                           .arg(QString::fromStdString(letturaRiga(cella->text().toStdString())));
            // Set even when nome is empty, to wipe the name left by a sheet shown before.
            cella->setAccessibleName(nome);
        }
    }
}

void FrmStampa::svuotaGriglia()
{
    for (int indice = 1; indice <= CelleDelFoglio; ++indice)
        lblOp(indice)->setText(QString());
}

// Each exercise keeps its block of ten cells whatever the item count: with 5 items, scarto is 10
// for exercise 2, which starts at cell 11 and not 6. The grid is emptied first because the last
// view may have been larger, and the cells are named last because the names are read from their
// texts.
void FrmStampa::visualizza(const TabellaTesti& righe, const char* quale)
{
    svuotaGriglia();
    int scarto = 0;
    for (int i = 1; i <= m_scheda.NumeroEsercizi; ++i) {
        for (int j = 1; j <= m_scheda.OperazioniPerEsercizio; ++j) {
            const std::string& riga = righe(i, j);
            lblOp(scarto + j)->setText(QString::fromStdString(riga));
            m_scheda.RigaMostrata(i, j) = riga;
        }
        scarto = OperazioniPerEsercizioMassime * i;
    }
    nominaCelle();
    m_services.announcer.announce(std::string(quale) +
                                  " mostrata: " + std::to_string(m_scheda.NumeroEsercizi) + " esercizi di " +
                                  std::to_string(m_scheda.OperazioniPerEsercizio) + " operazioni");
}

// The print buttons return when their view button next takes the focus. The grid must be emptied
// before nominaCelle, which then names the exercises as empty. The counts are not reset here,
// unlike in Load.
void FrmStampa::CmdRicominciaClick()
{
    m_cmdStampaAlunni->hide();
    m_cmdStampaDocenti->hide();
    svuotaGriglia();
    GeneraOperazioni();
    nominaCelle();
    m_services.announcer.announce("Scheda cancellata: nuove operazioni estratte");
}

// The leading :: picks the free function; the bare name would find this method, which takes no
// arguments.
void FrmStampa::GeneraOperazioni()
{
    // The lines shown belong to the sheet drawn over: a print before the next view must not give them.
    m_scheda.RigaMostrata = {};
    ::GeneraOperazioni(m_programma.modulo1().impostazioni, m_scheda, m_services.random, m_services.clock);
}

// The start window is asked to show before this one is unloaded. As the two unload handlers also
// call this method, it can run more than once in one closing and must stay fit for repeating.
void FrmStampa::chiudi()
{
    m_programma.finestraInizio().show();
    unloadForm();
}

void FrmStampa::QueryUnload()
{
    chiudi();
}

void FrmStampa::Unload()
{
    chiudi();
}
