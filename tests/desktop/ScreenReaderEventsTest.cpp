// The accessibility events the windows raise, as the platform's bridge to screen readers receives them: run
// under X11 with the accessibility bus, since Qt delivers no event where there is no bridge (offscreen).

#include "tests/windows/Finestre.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records the accessibility events the program raises, as a screen reader would receive them, with the name
// and role of their object at that moment.
class Eventi
{
public:
    Eventi()
    {
        s_registro = this;
        m_prima = QAccessible::installUpdateHandler(&Eventi::registra);
    }
    ~Eventi()
    {
        QAccessible::installUpdateHandler(m_prima);
        s_registro = nullptr;
    }
    Eventi(const Eventi&) = delete;
    Eventi& operator=(const Eventi&) = delete;

    // The events of these types, each as "type object name" (a notification as "Notifica text").
    std::vector<QString> di(const std::vector<QAccessible::Event>& tipi) const
    {
        std::vector<QString> scelti;
        for (const Evento& evento : m_eventi)
            if (std::find(tipi.begin(), tipi.end(), evento.tipo) != tipi.end())
                scelti.push_back(evento.testo);
        return scelti;
    }

    // The texts of the notifications that came into view, in order.
    std::vector<QString> notifiche() const
    {
        std::vector<QString> testi;
        for (const Evento& evento : m_eventi)
            if (evento.tipo == QAccessible::ObjectShow && evento.ruolo == QAccessible::Notification)
                testi.push_back(evento.nome);
        return testi;
    }

private:
    struct Evento
    {
        QAccessible::Event tipo;
        QAccessible::Role ruolo;
        QString nome;
        QString testo;
    };

    static void registra(QAccessibleEvent* evento)
    {
        QAccessibleInterface* interfaccia = evento->accessibleInterface();
        if (!s_registro || !interfaccia)
            return;
        static const std::map<QAccessible::Event, QString> nomi{{QAccessible::NameChanged, "NameChanged"},
                                                                {QAccessible::ValueChanged, "ValueChanged"},
                                                                {QAccessible::ObjectShow, "ObjectShow"}};
        const auto tipo = nomi.find(evento->type());
        const QString nome = interfaccia->text(QAccessible::Name);
        QObject* oggetto = interfaccia->object();
        s_registro->m_eventi.push_back(
            {evento->type(), interfaccia->role(), nome,
             (tipo == nomi.end() ? QString::number(evento->type()) : tipo->second) + " " +
                 (oggetto ? oggetto->objectName() : QString()) + " " + nome});
    }

    static inline Eventi* s_registro = nullptr;
    QAccessible::UpdateHandler m_prima = nullptr;
    std::vector<Evento> m_eventi;
};

class ScreenReaderEvents : public Finestre
{
protected:
    void SetUp() override
    {
        // The bridge turns itself on once it has reached the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "no accessibility bridge: run with QT_QPA_PLATFORM=xcb and "
               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on an accessibility bus";
        Finestre::SetUp();
    }
};

// At every change of the list's entry, by keyboard or by program, the list tells of its new name and then
// of its new value: Orca 48 keeps the name it last heard of and reads the list again at the name change;
// Orca 43 ignores a list's name change and reads it again, name and all, at the value change.
TEST_F(ScreenReaderEvents, EachChangeOfTheListsEntryRaisesItsNewNameThenAValueChange)
{
    auto* lista = controllo<QComboBox>(inizio(), "Combo1");
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(lista);
    Eventi eventi;
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    lista->setCurrentIndex(2);
    QTest::keyClick(lista, Qt::Key_Up);

    EXPECT_EQ(lista->currentIndex(), 1);
    EXPECT_EQ(interfaccia->valueInterface()->currentValue().toInt(), 1);
    std::vector<QString> attesi;
    for (const char* voce :
         {"Calcolo del dividendo o divisore", "Calcolo del dividendo , divisore, quoto secondo causalità",
          "Calcolo del dividendo o divisore"}) {
        const QString nome = QString("Combo1 Tipo di esercizio, ") + voce;
        attesi.push_back("NameChanged " + nome);
        attesi.push_back("ValueChanged " + nome);
    }
    EXPECT_EQ(eventi.di({QAccessible::NameChanged, QAccessible::ValueChanged}), attesi);
    EXPECT_EQ(focusName(), "Combo1");
}

// Each action is confirmed in speech by a notification of the window it happened in, while the focus stays
// on the button pressed; a print only once its page has gone to the printer.
TEST_F(ScreenReaderEvents, ViewsClearingAndPrintsAreConfirmedByANotificationAndTheFocusStays)
{
    apriScheda();
    Eventi eventi;
    const std::vector<std::pair<const char*, QString>> passi{
        {"CmdSchedaAlunni", "Scheda alunni mostrata: 12 esercizi di 10 operazioni"},
        {"Opt2", ""},
        {"Opt5", ""},
        {"CmdSchedaDocenti", "Scheda docenti mostrata: 8 esercizi di 5 operazioni"},
        {"CmdStampaDocenti", "Scheda inviata alla stampante Coda di prova"},
        {"CmdRicomincia", "Scheda cancellata: nuove operazioni estratte"},
    };
    std::vector<QString> attese;
    for (const auto& [pulsante, conferma] : passi) {
        clicca(stampa(), pulsante);
        EXPECT_EQ(focusName(), pulsante);
        if (!conferma.isEmpty())
            attese.push_back(conferma);
        EXPECT_EQ(eventi.notifiche(), attese) << "after " << pulsante;
    }
    std::vector<std::string> detti;
    for (const QString& conferma : attese)
        detti.push_back(conferma.toStdString());
    EXPECT_EQ(annunci.testi, detti);
    // One notification, of no size, in the sheet window.
    const auto notifiche = stampa()->findChildren<QWidget*>("announcement");
    ASSERT_EQ(notifiche.size(), 1);
    EXPECT_EQ(notifiche.front()->size(), QSize(0, 0));
    EXPECT_EQ(notifiche.front()->focusPolicy(), Qt::NoFocus);

    stampante.richieste.clear();
    stampante.failAt = 1;
    clicca(stampa(), "CmdSchedaAlunni");
    clicca(stampa(), "CmdStampaAlunni");
    ASSERT_EQ(messaggi.testi.size(), 1u);
    EXPECT_EQ(annunci.testi.back(), "Scheda alunni mostrata: 8 esercizi di 5 operazioni")
        << "a failed print is not confirmed";
}

} // namespace
