/*
 * Notes each file name before the simulated failure, so failed starts are listed too.
 */
#include "FakeServices.h"

#include <gtest/gtest.h>

void RecordingLauncher::start(const std::string& nomeFile)
{
    avviati.push_back(nomeFile);
    if (fallisce)
        throw LauncherError("impossibile avviare " + nomeFile);
}
