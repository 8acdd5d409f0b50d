#pragma once

#include "runtime/QtForm.h"
#include "runtime/Servizi.h"

class Programma;
class QComboBox;

// The start window: the list of exercise types, the four range buttons, "E S C I" and the "?" menu.
class FrmInizio : public QtForm
{
public:
    FrmInizio(FormLifecycle& finestre, Programma& programma, Servizi servizi);

protected:
    std::unique_ptr<QWidget> buildWindow() override;

    void Load() override;
    void QueryUnload() override;
    void Unload() override;
    void Deactivate() override;

private:
    void CommandClick(int preset);
    void ApriScheda();
    void Esci();
    void mnuInfoClick();

    Programma& m_programma;
    Servizi m_servizi;
    QComboBox* m_combo1 = nullptr;
};
