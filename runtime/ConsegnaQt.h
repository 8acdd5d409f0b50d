#pragma once

// The print module's entry point still names the delivery by its former name.
#include "runtime/QtDelivery.h"

using ConsegnaQt = QtDelivery;
