#include "FakeServices.h"

#include <algorithm>

void ScriptedRandom::seed(double seme)
{
    semi.push_back(seme);
    estrazioniAlSeme.push_back(estrazioni);
}

double ScriptedRandom::next()
{
    const double valore = m_valori[std::min(estrazioni, m_valori.size() - 1)];
    ++estrazioni;
    return valore;
}

void RecordingLauncher::start(const std::string& nomeFile)
{
    avviati.push_back(nomeFile);
    if (fallisce)
        throw LauncherError("impossibile avviare " + nomeFile);
}
