#pragma once

// The print module's entry point still names the delivery by its former name.
#include "runtime/cups/CupsDelivery.h"

using ConsegnaCups = CupsDelivery;
