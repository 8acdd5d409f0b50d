/*
 * Drives a private print server for tests through shell commands. The constructor takes the
 * server's folder from CUPS_SERVER and sets the environment that the commands and libcups then
 * read; the other methods work on that folder or go through esegui(). After printing, a test waits
 * in attendiStampa() and looks at the size of the output file.
 */
#include "CodaDiProva.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // Must follow the line above: uscita() builds the path from m_cartella.
    m_uscita = uscita("scheda.pdf");
    // Neither the user's nor the machine's lpoptions may count; libcups reads these once, at its first call.
    setenv("HOME", (m_cartella + "/home").c_str(), 1);
    setenv("CUPS_SERVERROOT", (m_cartella + "/client").c_str(), 1);
}

bool CodaDiProva::ripristina() const
{
    return esegui(std::string(SPARTIX_CUPS_SCRIPT) + " reset '" + m_cartella + "'") == 0;
}

int CodaDiProva::esegui(const std::string& comando)
{
    return std::system(comando.c_str());
}

long long CodaDiProva::dimensione(const std::string& file)
{
    std::error_code errore;
    const auto dimensione = std::filesystem::file_size(file, errore);
    // With -1 for a file that can't be measured, a missing file stays distinct from an empty one,
    // which gives 0.
    return errore ? -1 : static_cast<long long>(dimensione);
}

bool CodaDiProva::haLavori()
{
    // The shell test succeeds when lpstat -o prints at least one line, so status 0 means that jobs
    // are there.
    return esegui("test -n \"$(lpstat -o)\"") == 0;
}

long long CodaDiProva::attendiStampa(const std::string& file)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limite) {
        // Having no jobs is not enough: that also holds before the job reaches the server, while
        // the file is still empty.
        if (!haLavori() && dimensione(file) > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Reached after the 30 seconds too, so the caller must check the size: it may be 0 or -1.
    return dimensione(file);
}

int CodaDiProva::segnale(const char* nome) const
{
    // cupsd is the child of the timeout that bounds its lifetime.
    return esegui(std::string("pkill -") + nome + " -P \"$(cat '" + m_cartella + "/cupsd.pid')\"");
}

bool CodaDiProva::sospendi() const
{
    return segnale("STOP") == 0;
}

bool CodaDiProva::riprendi() const
{
    return segnale("CONT") == 0;
}

bool CodaDiProva::uccidi() const
{
    return segnale("KILL") == 0;
}

bool CodaDiProva::riavvia() const
{
    return esegui(std::string(SPARTIX_CUPS_SCRIPT) + " start '" + m_cartella + "' >/dev/null") == 0;
}

std::string CodaDiProva::everywhereMancante() const
{
    std::ifstream motivo(m_cartella + "/everywhere.missing");
    return {std::istreambuf_iterator<char>(motivo), std::istreambuf_iterator<char>()};
}
