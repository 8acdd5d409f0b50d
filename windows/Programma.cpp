#include "Programma.h"

#include <utility>

Programma::Programma(Servizi servizi, std::function<void()> allaFine)
    : m_finestre(std::move(allaFine)), m_sfondo(m_finestre, *this), m_inizio(m_finestre, *this, servizi),
      m_stampa(m_finestre, *this, servizi)
{
    m_inizio.keepAbove(m_sfondo);
    m_stampa.keepAbove(m_sfondo);
}

void Programma::avvia()
{
    m_sfondo.loadForm();
}
