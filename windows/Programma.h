#pragma once

#include "FrmInizio.h"
#include "FrmStampa.h"
#include "frmSfondo.h"
#include "runtime/FormLifecycle.h"
#include "runtime/Servizi.h"
#include "worksheet/Modulo1.h"

#include <functional>

// One run of the program: its settings, its three windows and their lifecycle.
// A new run is a new Programma, made after the callback of the old one has returned.
class Programma
{
public:
    // allaFine runs once no window is loaded any more; it must not destroy this object.
    Programma(Servizi servizi, std::function<void()> allaFine);

    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    // Start the run: the run-time loads frmSfondo first, which brings up the start window.
    void avvia();

    Modulo1& modulo() { return m_modulo; }
    FormLifecycle& finestre() { return m_finestre; }
    frmSfondo& sfondo() { return m_sfondo; }
    FrmInizio& inizio() { return m_inizio; }
    FrmStampa& stampa() { return m_stampa; }

private:
    Modulo1 m_modulo;
    FormLifecycle m_finestre;
    frmSfondo m_sfondo;
    FrmInizio m_inizio;
    FrmStampa m_stampa;
};
