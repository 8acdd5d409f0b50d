#include "Finestre.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

QString nome(QWidget* widget)
{
    QAccessibleInterface* interfaccia = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return interfaccia ? interfaccia->text(QAccessible::Name) : QString("(nessuna interfaccia)");
}

QAccessible::Role ruolo(QWidget* widget)
{
    QAccessibleInterface* interfaccia = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return interfaccia ? interfaccia->role() : QAccessible::NoRole;
}

struct Voce
{
    const char* controllo;
    QString nome;
    QAccessible::Role ruolo;
};

class ScreenReader : public Finestre
{
protected:
    void controllaVoci(QWidget* finestra, const std::vector<Voce>& voci)
    {
        for (const Voce& voce : voci) {
            QWidget* widget = controllo(finestra, voce.controllo);
            EXPECT_EQ(nome(widget), voce.nome) << voce.controllo;
            EXPECT_EQ(ruolo(widget), voce.ruolo) << voce.controllo;
        }
    }

    // Every cell is named after its exercise and item, then its line or "vuota".
    void grigliaDice(const TabellaTesti& righe, int n, int m)
    {
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 10; ++j) {
                const QString riga =
                    (i <= n && j <= m) ? QString::fromStdString(righe(i, j)).simplified() : QString("vuota");
                const QString atteso = QString("Esercizio %1, operazione %2: %3").arg(i).arg(j).arg(riga);
                EXPECT_EQ(nome(controllo(stampa(), QString("LblOp(%1)").arg(10 * (i - 1) + j))), atteso);
            }
    }
};

TEST_F(ScreenReader, TheStartWindowsControlsAndTheBackdropHaveItalianNamesAndTheirCaptionsStay)
{
    controllaVoci(inizio(),
                  {
                      {"Image1", "Spartix: divisioni con il dividendo, il divisore o il quoto da trovare",
                       QAccessible::Graphic},
                      {"Combo1", "Calcolo del quoto", QAccessible::ComboBox},
                      {"Command9", "Esci", QAccessible::Button},
                      {"Command1", "NUMERO  DA 1 A 30", QAccessible::Button},
                      {"Command3", "NUMERO  DA 60 A 99", QAccessible::Button},
                  });
    // On Linux the list's name is its entry, and its label comes from the label that names it.
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(controllo(inizio(), "Combo1"));
    const auto etichette = lista->relations(QAccessible::Label);
    ASSERT_EQ(etichette.size(), 1);
    EXPECT_EQ(etichette.front().first->text(QAccessible::Name), "Tipo di esercizio");
    EXPECT_EQ(controllo(inizio(), "Combo1Etichetta")->size(), QSize(0, 0)) << "nothing of it is drawn";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(controllo(inizio(), "Command3"))
                  ->text(QAccessible::Description),
              "Numeri da 60 a 90");
    EXPECT_EQ(controllo<QPushButton>(inizio(), "Command9")->text(), "E S C I");
    EXPECT_EQ(nome(sfondo()), "Spartix");
    EXPECT_EQ(sfondo()->windowTitle(), "Form1");
}

TEST_F(ScreenReader, TheTwoPrintButtonsDifferAndTheGridCellsSayWhereTheyStandAfterEachViewAndClearing)
{
    apriScheda();
    controllaVoci(stampa(), {
                                {"CmdStampaAlunni", "Stampa scheda alunni", QAccessible::Button},
                                {"CmdStampaDocenti", "Stampa scheda docenti", QAccessible::Button},
                                {"CmdSchedaAlunni", "VISUALIZZA SCHEDA ALUNNI", QAccessible::Button},
                                {"Opt10", "10 operazioni per esercizio", QAccessible::RadioButton},
                                {"LblOp(1)", "Esercizio 1, operazione 1: vuota", QAccessible::StaticText},
                                {"LblOp(120)", "Esercizio 12, operazione 10: vuota", QAccessible::StaticText},
                            });
    EXPECT_EQ(controllo<QPushButton>(stampa(), "CmdStampaAlunni")->text(), "STAMPA SCHEDA ");
    EXPECT_EQ(controllo<QPushButton>(stampa(), "CmdStampaDocenti")->text(), "STAMPA SCHEDA");

    clicca(stampa(), "CmdSchedaDocenti");
    grigliaDice(scheda().RigaDocenti, 12, 10);
    clicca(stampa(), "Opt1");
    clicca(stampa(), "Opt5");
    clicca(stampa(), "CmdSchedaAlunni");
    grigliaDice(scheda().RigaAlunni, 4, 5);
    EXPECT_EQ(controllo<QLabel>(stampa(), "LblOp(1)")->text(),
              QString::fromStdString(scheda().RigaAlunni(1, 1)))
        << "the cell shows its line as it is";
    clicca(stampa(), "CmdRicomincia");
    grigliaDice(scheda().RigaAlunni, 0, 0);
}

} // namespace
