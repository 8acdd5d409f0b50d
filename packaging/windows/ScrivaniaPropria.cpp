// Runs a program under Wine on a desktop of its own, a virtual one that Wine manages as Windows does (the
// activation, the stacking and the frames of its windows), and returns its exit status: programs run side by
// side in one prefix never take the foreground from each other, and without a window manager Wine does not
// wait for one at every window it maps or unmaps.
//   scrivania_propria.exe LARGHEZZAxALTEZZA PROGRAMMA [ARGOMENTI...]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// What follows the first argument of a command line, as the system passed it on.
const wchar_t* dopoIlPrimo(const wchar_t* riga)
{
    if (*riga == L'"') {
        riga = std::wcschr(riga + 1, L'"');
        riga = riga ? riga + 1 : L"";
    } else {
        while (*riga && *riga != L' ' && *riga != L'\t')
            ++riga;
    }
    while (*riga == L' ' || *riga == L'\t')
        ++riga;
    return riga;
}

int errore(const char* cosa)
{
    std::fprintf(stderr, "scrivania_propria: %s non riuscito (%lu)\n", cosa, GetLastError());
    return 125;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fputs("uso: scrivania_propria.exe LARGHEZZAxALTEZZA PROGRAMMA [ARGOMENTI...]\n", stderr);
        return 125;
    }
    // Wine makes a desktop virtual, of this size, when its name has a size under this key.
    std::wstring nome = L"spartix-" + std::to_wstring(GetCurrentProcessId());
    HKEY scrivanie = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &scrivanie, nullptr) != ERROR_SUCCESS)
        return errore("RegCreateKeyEx");
    const std::wstring misura = argv[1];
    RegSetValueExW(scrivanie, nome.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(misura.c_str()),
                   static_cast<DWORD>((misura.size() + 1) * sizeof(wchar_t)));
    if (!CreateDesktopW(nome.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr))
        return errore("CreateDesktop");

    std::wstring riga = dopoIlPrimo(dopoIlPrimo(GetCommandLineW()));
    STARTUPINFOW avvio{};
    avvio.cb = sizeof avvio;
    avvio.lpDesktop = nome.data();
    PROCESS_INFORMATION processo{};
    if (!CreateProcessW(nullptr, riga.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &avvio, &processo))
        return errore("CreateProcess");
    WaitForSingleObject(processo.hProcess, INFINITE);
    DWORD stato = 1;
    GetExitCodeProcess(processo.hProcess, &stato);
    RegDeleteValueW(scrivanie, nome.c_str());
    return static_cast<int>(stato);
}
