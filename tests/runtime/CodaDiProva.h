#pragma once

#include <string>

// The private print server that the ctest fixture started (CUPS_SERVER names its socket) and its default
// queue "Spartix", which writes each job's PDF to one file.
class CodaDiProva
{
public:
    // Reads CUPS_SERVER; throws std::runtime_error when it is not set.
    CodaDiProva();

    // Puts the queue back as the fixture made it: present, accepting, default, no jobs, empty output.
    bool ripristina() const;
    // Runs a shell command against this server, as lpadmin or cupsreject; returns its exit status.
    static int esegui(const std::string& comando);
    // Waits until the queue has no job left and has written something; returns the output's size.
    long long attendiStampa() const;
    long long dimensioneUscita() const;

    const std::string& uscita() const { return m_uscita; }

    // The Generic PDF driver's printable area on A4 starts 18 points from the left and 36 from the top.
    static constexpr double MargineSinistro = 18;
    static constexpr double MargineAlto = 36;

private:
    std::string m_cartella;
    std::string m_uscita;
};
