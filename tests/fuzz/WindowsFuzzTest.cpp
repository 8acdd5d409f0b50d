// A long seeded run of random input on the real windows, checking after every action what the state must be.
// SPARTIX_FUZZ_SEED and SPARTIX_FUZZ_PASSI choose another seed and length for a run by hand.

#include "tests/support/ProgrammaDiProva.h"
#include "worksheet/Preset.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The messages and the footer are compared as whole strings, so a changed space or full stop in
// the program's text fails the run.
const std::string MessaggioStampa = "Problema di stampa nella stampante utilizzata.";
const std::string MessaggioFont = "Devi installare il font Courier o il font Courier New";
const std::string PiedeStampa = "Scheda per alunni stampata con Spartix.1";

// An empty variable counts as unset and gives the default. Text that does not start with a number
// makes std::stoul throw.
unsigned long daAmbiente(const char* nome, unsigned long predefinito)
{
    const char* valore = std::getenv(nome);
    return valore && *valore ? std::stoul(valore) : predefinito;
}

// A clock that moves on at every reading, so each new sheet is a different one.
class OrologioCheAvanza : public IClock
{
public:
    // The reading itself moves the time by 1.237 ms, so the first one gives 30000.001237 and two
    // sheets seeded from successive readings differ.
    double secondsSinceMidnight() const override { return m_secondi += 0.001237; }

private:
    mutable double m_secondi = 30000.0;
};

// Notes every time a view button receives the focus, however it got it.
class OsservatoreFuoco : public QObject
{
public:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            if (oggetto->objectName() == "CmdSchedaAlunni")
                alunni = true;
            else if (oggetto->objectName() == "CmdSchedaDocenti")
                docenti = true;
        }
        // The base filter returns false, so the event still reaches its widget: the observer
        // watches without changing what the program does.
        return QObject::eventFilter(oggetto, evento);
    }
    // Both flags stay set until the model clears them, at an opening or at CmdRicomincia. In
    // between they say which print buttons must be visible.
    bool alunni = false;
    bool docenti = false;
};

// Where the model believes the program is: in the start window, in the sheet window, or ended. It
// decides which window gets the next input and which checks apply.
enum class Stato
{
    Scelta,
    SchedaAperta,
    Finito
};

// The five tables the generator writes, as one value to compare.
struct Generate
{
    TabellaTesti dividendo, divisore, quoto, alunni, docenti;
    bool operator==(const Generate&) const = default;
};

// Copies the tables, so the value kept in m_generate stays as it was when the program later writes
// to its sheet.
Generate generate(const Scheda& s)
{
    return {s.Dividendo, s.Divisore, s.Quoto, s.RigaAlunni, s.RigaDocenti};
}

// Null is allowed, since there may be no focused widget when an action is described.
std::string nome(const QObject* oggetto)
{
    return oggetto ? oggetto->objectName().toStdString() : "(nessuno)";
}

// Gives the row of PresetIntervalli whose button has this name, or -1. Row 0 is a valid answer, so
// callers must test for >= 0 and not for truth.
int intervalloDelPulsante(const QString& nome)
{
    for (std::size_t i = 0; i < PresetIntervalli.size(); ++i)
        if (nome == QString::fromUtf8(PresetIntervalli[i].pulsante.data(),
                                      static_cast<qsizetype>(PresetIntervalli[i].pulsante.size())))
            return static_cast<int>(i);
    return -1;
}

bool eStampa(const QString& nome)
{
    return nome == "CmdStampaAlunni" || nome == "CmdStampaDocenti";
}

// One input the test gives the program, and what it should press.
struct Azione
{
    enum Tipo
    {
        Click,
        Tasto,
        SceltaLista,
        Chiusura,
        Menu,
        Nessuna
    } tipo = Nessuna;
    // The widget that receives the mouse or key event; the other kinds of action find theirs when
    // they are delivered.
    QWidget* bersaglio = nullptr;
    Qt::Key tasto = Qt::Key_unknown;
    Qt::KeyboardModifiers modificatori;
    int posizione = 0;
    QString voce;
    // The button the input should activate, null if none. It can differ from the target: Enter on
    // the list goes to Combo1 but presses Command1.
    QAbstractButton* premuto = nullptr;
    std::string descrizione;
};

class WindowsFuzz : public ::testing::Test, protected ProgrammaDiProva<RecordingPrinter, OrologioCheAvanza>
{
protected:
    void SetUp() override
    {
        m_seme = daAmbiente("SPARTIX_FUZZ_SEED", 20261221);
        m_passi = daAmbiente("SPARTIX_FUZZ_PASSI", 3000);
        m_caso.seed(static_cast<std::mt19937::result_type>(m_seme));
        // Set on the application, the filter sees the events of every widget, including those of
        // windows created later in the run.
        qApp->installEventFilter(&m_fuoco);
        nuovaEsecuzione();
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&m_fuoco);
        chiudi();
    }

    void nuovaEsecuzione()
    {
        // Counted anew for each run: the invariants want 0 while the program is open and 1 once it
        // has ended.
        fini = 0;
        avvia();
        // A failed assertion leaves only this function, with the model not yet reset, so the test
        // body looks for failures after calling it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
        m_stato = Stato::Scelta;
        m_posizioneLista = 0;
        // Cleared here and not at each opening: the program keeps the lines shown from one sheet
        // window to the next within a run.
        m_mostrata = TabellaTesti();
        ++m_esecuzioni;
    }

    // After the end this would give the sheet window, but the test loop starts a new run before
    // another input is chosen.
    QWidget* finestraAttiva() const { return m_stato == Stato::Scelta ? inizio() : stampa(); }

    // A number from 0 to quanti - 1; quanti must be at least 1. All the random choices draw from
    // this one generator, so adding or moving a call changes every action after it for the same
    // seed.
    int caso(int quanti) { return std::uniform_int_distribution<int>(0, quanti - 1)(m_caso); }

    std::string traccia() const
    {
        std::ostringstream testo;
        testo << "replay with SPARTIX_FUZZ_SEED=" << m_seme << " SPARTIX_FUZZ_PASSI=" << m_passi << "; run "
              << m_esecuzioni << ", last actions:\n";
        for (const std::string& azione : m_ultime)
            testo << "  " << azione << "\n";
        return testo.str();
    }

    // What the focused control does with a key: a focused button takes Enter and Space, an option Space;
    // Enter anywhere else in the start window presses its default button.
    QAbstractButton* premutoDalTasto(QWidget* fuoco, Qt::Key tasto) const
    {
        // Escape and the Tab keys press nothing in the model, so the checks expect no message, no
        // print and no change of window from them.
        if (tasto != Qt::Key_Return && tasto != Qt::Key_Space)
            return nullptr;
        if (auto* pulsante = qobject_cast<QPushButton*>(fuoco))
            return pulsante;
        if (auto* opzione = qobject_cast<QRadioButton*>(fuoco))
            return tasto == Qt::Key_Space ? opzione : nullptr;
        // Also reached with no focused widget, as a cast of null gives null: Enter then goes to
        // the start window itself and still counts as its default button.
        if (m_stato == Stato::Scelta && tasto == Qt::Key_Return)
            return inizio()->findChild<QAbstractButton*>("Command1");
        return nullptr;
    }

    // Draws a number from 0 to 99 to pick the kind of input: 40 in 100 a click, 35 a key, 5 the
    // list, 4 a close request, 4 the "?" entry, 4 Esci, 8 a print. A 77, for example, is a list
    // choice. A draw that does not suit the open window returns an action of type Nessuna, which
    // uses up the step without doing anything.
    Azione scegli()
    {
        QWidget* finestra = finestraAttiva();
        QWidget* fuoco = QApplication::focusWidget();
        Azione a;
        const int scelta = caso(100);
        if (scelta < 40) {
            std::vector<QAbstractButton*> visibili;
            for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->isEnabled())
                    visibili.push_back(b);
            a.tipo = Azione::Click;
            // The list must not be empty here, since caso needs a count of at least 1: the window
            // in front has to offer a button.
            a.premuto = visibili[static_cast<std::size_t>(caso(static_cast<int>(visibili.size())))];
            a.bersaglio = a.premuto;
            a.descrizione = "click " + nome(a.premuto);
        } else if (scelta < 75) {
            // Tab is listed twice to make it twice as likely as the others, so the focus moves
            // around the window more often.
            static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> tasti{
                {Qt::Key_Tab, Qt::NoModifier},        {Qt::Key_Tab, Qt::NoModifier},
                {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Space, Qt::NoModifier},      {Qt::Key_Escape, Qt::NoModifier}};
            const auto [tasto, modificatori] =
                tasti[static_cast<std::size_t>(caso(static_cast<int>(tasti.size())))];
            // Space opens the list's popup, a window of its own that this run does not drive.
            if (tasto == Qt::Key_Space && qobject_cast<QComboBox*>(fuoco))
                return a;
            a.tipo = Azione::Tasto;
            a.tasto = tasto;
            a.modificatori = modificatori;
            a.bersaglio = fuoco ? fuoco : finestra;
            // Worked out before the key is sent, because the key may move the focus or close the
            // window.
            a.premuto = premutoDalTasto(fuoco, tasto);
            a.descrizione = QKeySequence(tasto).toString().toStdString() + " on " + nome(fuoco);
        } else if (scelta < 80) {
            // The list belongs to the start window, so this draw is void while a sheet is open.
            if (m_stato != Stato::Scelta)
                return a;
            a.tipo = Azione::SceltaLista;
            a.posizione = caso(3);
            a.descrizione = "list choice " + std::to_string(a.posizione);
        } else if (scelta < 84) {
            a.tipo = Azione::Chiusura;
            a.descrizione = "close request for " + nome(finestra);
        } else if (scelta < 88) {
            if (m_stato != Stato::Scelta)
                return a;
            a.tipo = Azione::Menu;
            a.voce = "mnuInfo";
            // Half of these draws make the launch fail, to cover the message for a missing program
            // as well.
            avvio.fallisce = caso(2) == 0;
            a.descrizione = std::string("? with ") + (avvio.fallisce ? "no program" : "the program");
        } else if (scelta < 92) {
            a.tipo = Azione::Menu;
            // Both windows have this entry, but it does different things: it ends the program from
            // the start window and goes back to it from the sheet window.
            a.voce = "MnuEsci";
            a.descrizione = "menu Esci of " + nome(finestra);
        } else {
            std::vector<QAbstractButton*> stampe;
            // Prints get a share of their own because their buttons are hidden until the matching
            // view button has had the focus. In the start window none is found and the step is
            // void.
            for (const char* pulsante : {"CmdStampaAlunni", "CmdStampaDocenti"})
                if (auto* b = finestra->findChild<QAbstractButton*>(pulsante); b && b->isVisible())
                    stampe.push_back(b);
            if (stampe.empty())
                return a;
            a.tipo = Azione::Click;
            a.premuto = stampe[static_cast<std::size_t>(caso(static_cast<int>(stampe.size())))];
            a.bersaglio = a.premuto;
            a.descrizione = "print with " + nome(a.premuto);
        }
        // Prepares the printer for any way of pressing a print button, whether drawn as a print,
        // as an ordinary click or as a key on the focused button.
        if (a.premuto && eStampa(a.premuto->objectName())) {
            // One print in eight finds only near misses of the wanted fonts, a lower-case
            // "courier" and "Courier Newer", which must not be accepted.
            stampante.fonts = caso(8) == 0 ? std::vector<std::string>{"Arial", "courier", "Courier Newer"}
                                           : std::vector<std::string>{"Arial", "Courier New", "Courier"};
            // Half the prints get 0, the others a point from 1 to three times the operations plus
            // 30: up to 390 for 12 exercises of 10, up to 90 for 4 of 5. The check does not rely
            // on this number, but on the requests recorded.
            stampante.failAt =
                caso(2) == 0 ? 0
                             : 1 + caso(3 * scheda().NumeroEsercizi * scheda().OperazioniPerEsercizio + 30);
            a.descrizione += " (printer fails at " + std::to_string(stampante.failAt) + ", " +
                             std::to_string(stampante.fonts.size()) + " fonts)";
        }
        return a;
    }

    void consegna(const Azione& a)
    {
        QWidget* finestra = finestraAttiva();
        switch (a.tipo) {
        case Azione::Click:
            QTest::mouseClick(a.bersaglio, Qt::LeftButton);
            break;
        case Azione::Tasto:
            QTest::keyClick(a.bersaglio, a.tasto, a.modificatori);
            break;
        case Azione::SceltaLista:
            // Set directly instead of through the popup, which would be another window to drive.
            finestra->findChild<QComboBox*>("Combo1")->setCurrentIndex(a.posizione);
            break;
        case Azione::Chiusura:
            finestra->close();
            break;
        case Azione::Menu: {
            auto* barra = finestra->findChild<QMenuBar*>("menu");
            auto* voce = finestra->findChild<QAction*>(a.voce);
            // Leaves only this function; passo() then looks for a fatal failure and stops before
            // the model moves.
            ASSERT_TRUE(barra && voce) << a.voce.toStdString();
            // The entry sits directly on the menu bar, so a click at the centre of its rectangle
            // triggers it as a user would.
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(voce).center());
            break;
        }
        case Azione::Nessuna:
            break;
        }
        // Lets whatever the input queued take place before the state is checked.
        QCoreApplication::processEvents();
    }

    void passo()
    {
        const Azione a = scegli();
        if (a.tipo == Azione::Nessuna)
            return;
        // Noted before the input is delivered, so the trace also holds the action that fails. In
        // verbose mode it is printed at once and survives a crash.
        m_ultime.push_back("#" + std::to_string(m_passo) + " " + a.descrizione);
        if (std::getenv("SPARTIX_FUZZ_VERBOSE"))
            std::cerr << m_ultime.back() << "\n";
        if (m_ultime.size() > 25)
            m_ultime.pop_front();

        // The name is taken now, since the input may close the window that owns the button.
        const QString premuto = a.premuto ? a.premuto->objectName() : QString();
        // Copies, not references: the checks need the values from before the input.
        const Scheda prima = scheda();
        const Impostazioni impostazioniPrima = impostazioni();
        const std::size_t messaggiPrima = messaggi.testi.size();
        const std::size_t avviatiPrima = avvio.avviati.size();
        // Emptied so that whatever is recorded afterwards belongs to this action alone.
        stampante.richieste.clear();

        consegna(a);
        if (::testing::Test::HasFatalFailure())
            return;

        // Only the messages added by this action: with 2 before and 3 after, just the one at index
        // 2.
        const std::vector<std::string> mostrati(messaggi.testi.begin() + static_cast<long>(messaggiPrima),
                                                messaggi.testi.end());
        if (a.tipo == Azione::Menu && a.voce == "mnuInfo") {
            // A launch is attempted once even when it fails; only the message tells the two cases
            // apart.
            EXPECT_EQ(avvio.avviati.size(), avviatiPrima + 1);
            EXPECT_EQ(mostrati, avvio.fallisce ? std::vector<std::string>{" File mancante"}
                                               : std::vector<std::string>{});
        } else if (eStampa(premuto)) {
            controllaStampa(premuto == "CmdStampaAlunni" ? 1 : 2, prima, impostazioniPrima, mostrati);
        } else {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty vector.
            EXPECT_TRUE(mostrati.empty()) << mostrati.front();
            EXPECT_TRUE(stampante.richieste.empty()) << "only a print button prints";
        }

        // The order matters: the invariants compare the program with the model as it stands after
        // the input.
        modella(a, premuto, prima);
        controllaInvarianti();
    }

    // The model's side of what the input did.
    void modella(const Azione& a, const QString& premuto, const Scheda& prima)
    {
        if (a.tipo == Azione::SceltaLista) {
            m_posizioneLista = a.posizione;
            return;
        }
        if (a.tipo == Azione::Chiusura || (a.tipo == Azione::Menu && a.voce == "MnuEsci")) {
            m_stato = m_stato == Stato::Scelta ? Stato::Finito : Stato::Scelta;
            return;
        }
        if (premuto.isEmpty())
            return;
        if (m_stato == Stato::Scelta) {
            if (const int intervallo = intervalloDelPulsante(premuto); intervallo >= 0)
                apertura(intervallo);
            else if (premuto == "Command9")
                m_stato = Stato::Finito;
            return;
        }
        static const std::map<QString, std::pair<int WindowsFuzz::*, int>> conteggi{
            {"Opt1", {&WindowsFuzz::m_n, 4}},
            {"Opt2", {&WindowsFuzz::m_n, 8}},
            {"Opt3", {&WindowsFuzz::m_n, 12}},
            {"Opt5", {&WindowsFuzz::m_m, 5}},
            {"Opt10", {&WindowsFuzz::m_m, 10}}};
        if (const auto conteggio = conteggi.find(premuto); conteggio != conteggi.end()) {
            this->*(conteggio->second.first) = conteggio->second.second;
        } else if (premuto == "CmdSchedaAlunni" || premuto == "CmdSchedaDocenti") {
            const TabellaTesti& righe = premuto == "CmdSchedaAlunni" ? prima.RigaAlunni : prima.RigaDocenti;
            m_griglia.assign(121, QString());
            for (int i = 1; i <= m_n; ++i)
                for (int j = 1; j <= m_m; ++j) {
                    m_griglia[static_cast<std::size_t>(10 * (i - 1) + j)] =
                        QString::fromStdString(righe(i, j));
                    m_mostrata(i, j) = righe(i, j);
                }
        } else if (premuto == "CmdRicomincia") {
            m_fuoco.alunni = m_fuoco.docenti = false;
            m_griglia.assign(121, QString());
            m_mostrata = TabellaTesti();
            controllaFoglioNuovo();
        } else if (premuto == "Command1") {
            m_stato = Stato::Scelta;
        }
    }

    void apertura(int intervallo)
    {
        m_stato = Stato::SchedaAperta;
        m_fuoco.alunni = m_fuoco.docenti = false;
        m_griglia.assign(121, QString());
        m_mostrata = TabellaTesti();
        m_n = 12;
        m_m = 10;
        const PresetIntervallo& riga = PresetIntervalli[static_cast<std::size_t>(intervallo)];
        const TipoEsercizio& tipo = TipiEsercizio[static_cast<std::size_t>(m_posizioneLista)];
        const Impostazioni& imp = impostazioni();
        EXPECT_EQ(imp.NumeroMinimo, riga.NumeroMinimo);
        EXPECT_EQ(imp.NumeroMassimo, riga.NumeroMassimo);
        EXPECT_EQ(imp.TestoLivello, riga.TestoLivello);
        EXPECT_EQ(imp.TipoMinimo, tipo.TipoMinimo);
        EXPECT_EQ(imp.TipoLimite, tipo.TipoLimite);
        EXPECT_EQ(imp.TestoConsegna, tipo.TestoConsegna);
        EXPECT_EQ(imp.TestoObiettivo, TestoObiettivoFisso);
        EXPECT_EQ(scheda().TipoStampa, 0);
        controllaFoglioNuovo();
    }

    // A new sheet: 120 complete items within the chosen range; the model takes it as the sheet to keep.
    void controllaFoglioNuovo()
    {
        const Impostazioni& imp = impostazioni();
        // All 120 places are checked whatever counts are chosen, as a later choice may bring any
        // of them into view.
        for (int e = 1; e <= 12; ++e)
            for (int j = 1; j <= 10; ++j) {
                // An empty cell makes std::stoi throw, which also fails the test.
                const int dividendo = std::stoi(scheda().Dividendo(e, j));
                EXPECT_GE(dividendo, imp.NumeroMinimo);
                EXPECT_LE(dividendo, imp.NumeroMassimo);
                // The division must be exact: 56 with divisor 7 needs quotient 8.
                EXPECT_EQ(dividendo, std::stoi(scheda().Divisore(e, j)) * std::stoi(scheda().Quoto(e, j)));
            }
        m_generate = generate(scheda());
    }

    void controllaStampa(int tipo, const Scheda& prima, const Impostazioni& impostazioniPrima,
                         const std::vector<std::string>& mostrati)
    {
        bool guasto = false;
        for (const std::string& richiesta : stampante.richieste)
            guasto = guasto || richiesta.front() == '!';
        const bool senzaFont = !guasto && stampante.fonts.size() == 3 && stampante.fonts[1] == "courier";
        std::vector<std::string> attesi;
        if (guasto)
            attesi.push_back(MessaggioStampa);
        else if (senzaFont)
            attesi.push_back(MessaggioFont);
        EXPECT_EQ(mostrati, attesi) << "a print shows at most one message, and the right one";
        ASSERT_FALSE(stampante.richieste.empty());
        if (!guasto && !senzaFont) {
            EXPECT_EQ(stampante.richieste.back(), "endDoc");
            std::vector<std::string> righe;
            for (const std::string& richiesta : stampante.richieste)
                if (richiesta.rfind("print ", 0) == 0)
                    righe.push_back(richiesta.substr(6));
            std::vector<std::string> attese;
            for (int e = 1; e <= m_n; ++e)
                for (int j = 1; j <= m_m; ++j)
                    attese.push_back(m_mostrata(e, j));
            ASSERT_EQ(righe.size(), attese.size() + 5);
            EXPECT_EQ(std::vector<std::string>(righe.begin() + 2, righe.end() - 3), attese)
                << "a print gives the lines shown of the sheet now drawn";
        }
        EXPECT_FALSE(stampante.documentoAperto) << "a failed print left its document open";

        EXPECT_EQ(scheda().TipoStampa, tipo);
        EXPECT_EQ(scheda().RigaMostrata, prima.RigaMostrata);
        EXPECT_EQ(scheda().NumeroEsercizi, prima.NumeroEsercizi);
        EXPECT_EQ(scheda().OperazioniPerEsercizio, prima.OperazioniPerEsercizio);
        Impostazioni attese = impostazioniPrima;
        attese.TestoPiede = PiedeStampa;
        const Impostazioni& ora = impostazioni();
        EXPECT_EQ(ora.TestoPiede, attese.TestoPiede);
        EXPECT_EQ(ora.TestoConsegna, attese.TestoConsegna);
        EXPECT_EQ(ora.TestoLivello, attese.TestoLivello);
        EXPECT_EQ(ora.TestoObiettivo, attese.TestoObiettivo);
    }

    void controllaInvarianti()
    {
        Programma& p = programma();
        // After the end there are no windows left to inspect, so the function returns before
        // touching any.
        if (m_stato == Stato::Finito) {
            EXPECT_EQ(fini, 1) << "the run ends exactly once";
            EXPECT_FALSE(p.finestraSfondo().isLoaded());
            EXPECT_FALSE(p.finestraInizio().isLoaded());
            EXPECT_FALSE(p.finestraStampa().isLoaded());
            return;
        }
        EXPECT_EQ(fini, 0) << "the program ended on its own";
        ASSERT_TRUE(p.finestraSfondo().isLoaded());
        EXPECT_TRUE(p.finestraSfondo().isVisible());
        // The background window is only a backdrop: visible and kept at the bottom, but disabled
        // so that it takes no input.
        EXPECT_FALSE(p.finestraSfondo().isEnabled());
        EXPECT_FALSE(p.finestraSfondo().widget()->isEnabled());
        EXPECT_TRUE(p.finestraSfondo().widget()->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
        ASSERT_TRUE(p.finestraInizio().isLoaded());
        // Processing events can leave objects given to deleteLater() still waiting. Without this,
        // a sheet window already closed could be counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int fogli = 0;
        // Top-level windows, or frames inside the one surface.
        for (QWidget* w : QApplication::allWidgets())
            fogli += w->objectName() == "FrmStampa" ? 1 : 0;
        EXPECT_LE(fogli, 1) << "never more than one sheet window";
        // Checked in both states, since the start window is hidden and not unloaded while a sheet
        // is open.
        const int posizione = inizio()->findChild<QComboBox*>("Combo1")->currentIndex();
        EXPECT_EQ(posizione, m_posizioneLista) << "the list keeps its choice";

        if (m_stato == Stato::Scelta) {
            EXPECT_TRUE(p.finestraInizio().isVisible());
            EXPECT_TRUE(inizio()->isVisible());
            EXPECT_TRUE(p.finestraInizio().isActive());
            EXPECT_FALSE(p.finestraStampa().isLoaded());
            EXPECT_EQ(stampa(), nullptr);
        } else {
            EXPECT_FALSE(p.finestraInizio().isVisible())
                << "the start window hides while the sheet window is open";
            EXPECT_FALSE(inizio()->isVisible());
            ASSERT_TRUE(p.finestraStampa().isLoaded());
            EXPECT_TRUE(p.finestraStampa().isVisible());
            EXPECT_TRUE(p.finestraStampa().isActive());
            controllaFoglio();
        }
    }

    void controllaFoglio()
    {
        QWidget* w = stampa();
        const Scheda& s = scheda();
        EXPECT_EQ(s.NumeroEsercizi, m_n);
        EXPECT_EQ(s.OperazioniPerEsercizio, m_m);
        for (const auto& [opzione, n] : {std::pair{"Opt1", 4}, std::pair{"Opt2", 8}, std::pair{"Opt3", 12}})
            EXPECT_EQ(w->findChild<QRadioButton*>(opzione)->isChecked(), n == s.NumeroEsercizi) << opzione;
        for (const auto& [opzione, m] : {std::pair{"Opt5", 5}, std::pair{"Opt10", 10}})
            EXPECT_EQ(w->findChild<QRadioButton*>(opzione)->isChecked(), m == s.OperazioniPerEsercizio)
                << opzione;
        EXPECT_EQ(w->findChild<QWidget*>("CmdStampaAlunni")->isVisible(), m_fuoco.alunni);
        EXPECT_EQ(w->findChild<QWidget*>("CmdStampaDocenti")->isVisible(), m_fuoco.docenti);
        for (int i = 1; i <= 120; ++i) {
            auto* etichetta = w->findChild<QLabel*>(QString("LblOp(%1)").arg(i));
            ASSERT_NE(etichetta, nullptr) << i;
            EXPECT_EQ(etichetta->text(), m_griglia[static_cast<std::size_t>(i)]) << "LblOp(" << i << ")";
        }
        EXPECT_EQ(s.RigaMostrata, m_mostrata)
            << "only a view writes the lines shown, and a new sheet empties them";
        EXPECT_TRUE(generate(s) == m_generate) << "only an opening or Cancella scheda draws a new sheet";
    }

    unsigned long m_seme = 0;
    unsigned long m_passi = 0;
    // Counts from 1 and includes void steps, so the numbers in the trace may have gaps.
    unsigned long m_passo = 0;
    std::mt19937 m_caso;
    // The last 25 actions at most, oldest first, across runs.
    std::deque<std::string> m_ultime;

    OsservatoreFuoco m_fuoco;
    int m_esecuzioni = 0;

    // The model.
    Stato m_stato = Stato::Scelta;
    int m_posizioneLista = 0;
    int m_n = 12;
    int m_m = 10;
    // The text expected in each label, by label number.
    std::vector<QString> m_griglia = std::vector<QString>(121);
    // The lines expected in the sheet's RigaMostrata, which outlive the window.
    TabellaTesti m_mostrata;
    Generate m_generate;
};

TEST_F(WindowsFuzz, EveryRuleOfTheWindowsHoldsUnderRandomInput)
{
    for (m_passo = 1; m_passo <= m_passi; ++m_passo) {
        passo();
        // Stops at the first failed step: from there the model and the program may disagree, and
        // later failures would say nothing new.
        if (HasFailure()) {
            ADD_FAILURE() << traccia();
            return;
        }
        if (m_stato == Stato::Finito) {
            // The generator is not seeded again, so each run gets different input. A replay must
            // therefore start from the first step with the same seed.
            nuovaEsecuzione();
            ASSERT_FALSE(HasFailure()) << traccia();
        }
    }
    RecordProperty("runs", m_esecuzioni);
}

} // namespace
