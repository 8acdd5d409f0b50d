#pragma once

#include <xcb/xcb.h>

// The atom of a name on the X server (XCB_ATOM_NONE if the server does not answer).
xcb_atom_t atomoX11(xcb_connection_t* connessione, const char* nome);
