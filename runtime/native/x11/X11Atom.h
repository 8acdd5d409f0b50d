#pragma once

#include <xcb/xcb.h>

// The atom of a name on the X server (XCB_ATOM_NONE if the server does not answer).
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);
