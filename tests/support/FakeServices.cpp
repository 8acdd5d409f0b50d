#include "FakeServices.h"

#include <gtest/gtest.h>

void ScriptedRandom::seed(double seme)
{
    semi.push_back(seme);
    estrazioniAlSeme.push_back(estrazioni);
}

double ScriptedRandom::next()
{
    if (estrazioni == m_valori.size()) {
        const std::string motivo =
            "the scripted random source ran out after its " + std::to_string(m_valori.size()) + " values";
        ADD_FAILURE() << motivo;
        throw ScriptExhausted(motivo);
    }
    return m_valori[estrazioni++];
}

void RecordingLauncher::start(const std::string& nomeFile)
{
    avviati.push_back(nomeFile);
    if (fallisce)
        throw LauncherError("impossibile avviare " + nomeFile);
}
