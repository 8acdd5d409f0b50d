#!/usr/bin/env bash
# One press, one page, with real input under a real X server and window manager, on a private print server:
# a double click and twenty clicks 20 ms apart on a print button give one page each; two clicks a second
# apart, the first page printed, give two.
# Usage: clic-di-stampa-x11.sh PROGRAM CUPS_TEST_SERVER_SCRIPT SERVER_FOLDER (the server the ctest fixture
# started, which this test uses alone)
set -euo pipefail
programma=$1 server_di_stampa=$2 cups=$3
source "$(dirname "$0")/comune.sh"
richiedi_wm openbox
richiedi xdotool xwininfo lpstat

export CUPS_SERVER=$cups/cups.sock CUPS_SERVERROOT=$cups/client
unset LPDEST PRINTER
"$server_di_stampa" reset "$cups" >"$cartella/cups.log" 2>&1 || fallisci "il server di stampa non si ripristina"

avvia_xvfb 1280x1024
avvia_bus
avvia_wm openbox

QT_QPA_PLATFORM=xcb "$programma" >"$cartella/programma.log" 2>&1 &
processi+=($!)
sulla_stampa_docenti

stampate() { lpstat -W completed -o | wc -l; }
coda_vuota() { [ -z "$(lpstat -o)" ]; }
# Every job the clicks gave has printed, and a second has gone by without another.
finito() {
  local prima
  aspetta 30 "un lavoro resta in coda" coda_vuota
  prima=$(stampate)
  sleep 1.5
  coda_vuota && [ "$(stampate)" = "$prima" ] || finito
}
controlla() {
  finito
  [ "$(stampate)" = "$1" ] || fallisci "$2: $(stampate) pagine in tutto, attese $1"
  echo "$2: $1 pagine in tutto"
}

xdotool click --repeat 2 --delay 80 1
controlla 1 "doppio clic"
xdotool click --repeat 20 --delay 20 1
controlla 2 "venti clic a 20 ms"
xdotool click 1
controlla 3 "un clic"
sleep 1
xdotool click 1
controlla 4 "un altro clic, un secondo dopo la pagina"
[ ! -s "$cartella/programma.log" ] || { cat "$cartella/programma.log"; fallisci "il programma ha scritto qualcosa"; }
