/*
 * Drives the test print server from outside, through shell commands and the size of the file its
 * queue writes. The constructor derives the folder and the output path from CUPS_SERVER and the
 * other methods work on these. Call ripristina before a new print, or attendiStampa can take an
 * earlier job's output for the new one.
 */
#include "CodaDiProva.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

CodaDiProva::CodaDiProva()
{
    const char* server = std::getenv("CUPS_SERVER");
    if (server == nullptr)
        throw std::runtime_error("CUPS_SERVER must name the private test server's socket");
    // The environment's default printer would win over the server's.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    m_cartella = std::filesystem::path(server).parent_path().string();
    m_uscita = m_cartella + "/out/scheda.pdf";
}

bool CodaDiProva::ripristina() const
{
    return esegui(std::string(SPARTIX_CUPS_SCRIPT) + " reset '" + m_cartella + "'") == 0;
}

int CodaDiProva::esegui(const std::string& comando)
{
    return std::system(comando.c_str());
}

long long CodaDiProva::dimensioneUscita() const
{
    std::error_code errore;
    // The overload with an error code turns a file that does not exist yet into -1 instead of an
    // exception, so attendiStampa can poll for it.
    const auto dimensione = std::filesystem::file_size(m_uscita, errore);
    return errore ? -1 : static_cast<long long>(dimensione);
}

long long CodaDiProva::attendiStampa() const
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limite) {
        if (esegui("test -z \"$(lpstat -o)\"") == 0 && dimensioneUscita() > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // After 30 seconds this is reached without success and may give -1 or 0, so callers must test
    // for more than 0.
    return dimensioneUscita();
}
