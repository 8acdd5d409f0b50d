#pragma once

#include "printing/StampaFoglio.h"
#include "runtime/core/Services.h"
#include "runtime/qt/QtForm.h"
#include "worksheet/Dimensioni.h"
#include "worksheet/Scheda.h"

#include <QString>

#include <array>

class Programma;
class QLabel;
class QMainWindow;
class QPushButton;

// The sheet window: the grid of 120 labels, the counts, the two views, "Cancella scheda" and the print
// buttons. One object for the whole run: its Scheda outlives the window, which is built at each load.
class FrmStampa : public QtForm
{
public:
    FrmStampa(FormLifecycle& lifecycle, Programma& programma, Services services);

    Scheda& scheda() { return m_scheda; }

    // Where label LblOp(indice) stands, in twips: left, top, width, height.
    static std::array<int, 4> posizioneLblOp(int indice);

protected:
    std::unique_ptr<QWidget> buildWindow() override;
    void zoomWindow(QWidget& finestra, double zoom) override;

    void Load() override;
    void QueryUnload() override;
    void Unload() override;

private:
    struct Comandi;
    // The controls as they look and stand, with their names, captions and tab order.
    std::unique_ptr<QMainWindow> disegna(Comandi& comandi);
    // What each click, choice and focus does: every handler of the window is connected here, and the keys
    // of the groups of options.
    void collega(QMainWindow& finestra, const Comandi& comandi);

    // Show the lines of the first N exercises and M items; quale names the sheet in the spoken confirmation.
    void visualizza(const TabellaTesti& righe, const char* quale);
    void svuotaGriglia();
    QLabel* lblOp(int indice) const { return m_lblOp[static_cast<std::size_t>(indice)]; }
    // What a screen reader says of each cell of the grid, from what the cells show.
    void nominaCelle();
    void CmdRicominciaClick();
    void GeneraOperazioni();
    void chiudi();

    Programma& m_programma;
    Services m_services;
    Scheda m_scheda;
    StampaFoglio m_stampaFoglio;

    // The controls of the window while it is loaded.
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    std::array<QLabel*, CelleDelFoglio + 1> m_lblOp{};
    QPushButton* m_cmdStampaAlunni = nullptr;
    QPushButton* m_cmdStampaDocenti = nullptr;
};
