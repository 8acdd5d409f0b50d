/*
 * Asks the X server for the atom of a name, creating it if it is new, waits for the reply and
 * frees it.
 */
#include "AtomoX11.h"

#include <cstdlib>
#include <cstring>

xcb_atom_t atomoX11(xcb_connection_t* connessione, const char* nome)
{
    const xcb_intern_atom_cookie_t richiesta =
        xcb_intern_atom(connessione, 0, static_cast<uint16_t>(std::strlen(nome)), nome);
    xcb_intern_atom_reply_t* risposta = xcb_intern_atom_reply(connessione, richiesta, nullptr);
    const xcb_atom_t valore = risposta ? risposta->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(risposta);
    return valore;
}
