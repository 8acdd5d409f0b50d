// A stand-in for infosito.exe that the launcher's tests start: told by its environment what to do, it writes
// its working folder into SOSTITUTO_CARTELLA, waits until the file SOSTITUTO_ATTESA exists, and writes into
// SOSTITUTO_FLUSSI which of its standard streams are the null device.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const char* variabile(const char* nome)
{
    const char* valore = std::getenv(nome);
    return valore != nullptr && *valore != '\0' ? valore : nullptr;
}

// "null" for the null device, else what the stream is.
std::string flusso(int numero)
{
#ifdef _WIN32
    const DWORD quale[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    const HANDLE handle = GetStdHandle(quale[numero]);
    DWORD modo = 0;
    // NUL is a character device that is no console.
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
        !GetConsoleMode(handle, &modo))
        return "null";
    return "tipo " + std::to_string(handle == nullptr ? 0 : GetFileType(handle));
#else
    std::error_code errore;
    const auto destinazione = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(numero), errore);
    return destinazione == "/dev/null" ? "null" : destinazione.string();
#endif
}

// Written whole or not at all, so that a reader never sees half of it.
void scrivi(const std::string& file, const std::string& testo)
{
    {
        std::ofstream uscita(file + ".tmp");
        uscita << testo << '\n';
    }
    std::filesystem::rename(file + ".tmp", file);
}

} // namespace

int main()
{
    if (const char* attesa = variabile("SOSTITUTO_ATTESA"))
        while (!std::filesystem::exists(attesa))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (const char* cartella = variabile("SOSTITUTO_CARTELLA"))
        scrivi(cartella, std::filesystem::current_path().string());
    if (const char* flussi = variabile("SOSTITUTO_FLUSSI"))
        scrivi(flussi, flusso(0) + " " + flusso(1) + " " + flusso(2));
    return 0;
}
