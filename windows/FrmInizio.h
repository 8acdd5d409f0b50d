#pragma once

#include "runtime/core/Services.h"
#include "runtime/qt/QtForm.h"

class Programma;
class QComboBox;
class QMainWindow;

// The start window: the list of exercise types, the range buttons, "E S C I" and the "?" menu.
class FrmInizio : public QtForm
{
public:
    FrmInizio(FormLifecycle& lifecycle, Programma& programma, Services services);

protected:
    std::unique_ptr<QWidget> buildWindow() override;
    void zoomWindow(QWidget& finestra, double zoom) override;

    void Load() override;
    void QueryUnload() override;
    void Unload() override;
    void Deactivate() override;

private:
    struct Comandi;
    // The controls as they look and stand, with their names, captions and tab order.
    std::unique_ptr<QMainWindow> disegna(Comandi& comandi);
    // What each click and key does: every handler of the window is connected here.
    void collega(QMainWindow& finestra, const Comandi& comandi);

    void CommandClick(int preset);
    void ApriScheda();
    void esci();
    void mnuInfoClick();

    Programma& m_programma;
    Services m_services;
    QComboBox* m_combo1 = nullptr;
};
