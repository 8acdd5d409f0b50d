#pragma once

#include "FrmInizio.h"
#include "FrmStampa.h"
#include "frmSfondo.h"
#include "runtime/core/FormLifecycle.h"
#include "runtime/core/Services.h"
#include "worksheet/Modulo1.h"

#include <functional>

// One run of the program: its settings, its three windows and their lifecycle.
// A new run is a new Programma, made after the callback of the old one has returned.
class Programma
{
public:
    // allaFine runs once no window is loaded any more; it must not destroy this object.
    Programma(Services services, std::function<void()> allaFine);

    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    // Start the run: the run-time loads frmSfondo first, which brings up the start window.
    void avvia();

    Modulo1& modulo1() { return m_modulo1; }
    FormLifecycle& lifecycle() { return m_lifecycle; }
    frmSfondo& finestraSfondo() { return m_frmSfondo; }
    FrmInizio& finestraInizio() { return m_frmInizio; }
    FrmStampa& finestraStampa() { return m_frmStampa; }

private:
    Modulo1 m_modulo1;
    FormLifecycle m_lifecycle;
    frmSfondo m_frmSfondo;
    FrmInizio m_frmInizio;
    FrmStampa m_frmStampa;
};
