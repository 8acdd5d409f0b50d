#!/usr/bin/env bash
# Runs a test program on a private X server of its own, with no window manager, on a session bus of its own
# as in any desktop session.
# Usage: sotto-xvfb.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/comune.sh"
avvia_xvfb 1280x1024
avvia_bus
QT_QPA_PLATFORM=xcb "$@"
