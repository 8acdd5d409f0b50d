/*
 * Builds the settings, lifecycle and windows in their declared order, then starts by loading the
 * backdrop.
 */
#include "Programma.h"

#include <utility>

Programma::Programma(Services services, std::function<void()> allaFine)
    : m_lifecycle(std::move(allaFine)), m_frmSfondo(m_lifecycle, *this),
      m_frmInizio(m_lifecycle, *this, services), m_frmStampa(m_lifecycle, *this, services)
{
}

void Programma::avvia()
{
    m_frmSfondo.loadForm();
}
