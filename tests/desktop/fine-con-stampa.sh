#!/usr/bin/env bash
# The program ended while its page cannot print, on a print server of the test's own with Debian's defaults:
# by SIGTERM (the session ends), SIGINT (Ctrl+C), SIGHUP (the terminal closed) or the teacher closing its
# windows. It must end, with the status a shell gives a program that signal ends (or 0), and leave no job to
# print behind her back and nothing in its TMPDIR.
# Usage: fine-con-stampa.sh PROGRAM CUPS_TEST_SERVER_SCRIPT TERM|INT|HUP|chiusura
set -euo pipefail
programma=$1 server_di_stampa=$2 modo=$3
source "$(dirname "$0")/comune.sh"
richiedi_wm openbox
richiedi xdotool xwininfo lpstat lpadmin

# Under /tmp, where the server's filters, run as lp, reach it.
server=$(mktemp -d /tmp/spartix-fine-XXXXXX)
trap 'chiudi_tutto; "$server_di_stampa" stop "$server"' EXIT
"$server_di_stampa" fresh "$server" >"$cartella/cups.log" 2>&1 || fallisci "il server di stampa non parte"
export CUPS_SERVER=$server/cups.sock CUPS_SERVERROOT=$server/client
unset LPDEST PRINTER
# A network printer that is off: its back end tries to reach it for days, the job processing all along.
for _ in $(seq 20); do
  porta=$((20000 + RANDOM % 40000))
  (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null || break
done
# A loaded machine can make a server that has just started slow to take its first queue.
coda() {
  lpadmin -p Spenta -E -v "socket://127.0.0.1:$porta" -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd \
    -o PageSize=A4 && lpadmin -d Spenta
}
for _ in 1 2 3; do
  coda 2>"$cartella/lpadmin.log" && break
  sleep 1
done
[ "$(LC_ALL=C lpstat -d)" = "system default destination: Spenta" ] || fallisci "la coda non si aggiunge: $(cat "$cartella/lpadmin.log")"

temporanea=$cartella/tmp
mkdir -p "$temporanea"
avvia_xvfb 1280x1024
avvia_bus
avvia_wm openbox

# As from a terminal or a desktop session: a shell's background job would start with SIGINT ignored.
TMPDIR=$temporanea QT_QPA_PLATFORM=xcb env --default-signal=INT "$programma" >"$cartella/programma.log" 2>&1 &
pid=$!
processi+=("$pid")
sulla_stampa_docenti
xdotool click 1
in_coda() { [ -n "$(lpstat -o)" ]; }
aspetta 10 "la stampa non arriva al server" in_coda

case $modo in
  TERM | INT | HUP)
    kill -"$modo" "$pid"
    atteso=$((128 + $(kill -l "$modo")))
    ;;
  chiusura)
    # The sheet window, then the start window, closed as the window manager closes them.
    xdotool key alt+F4
    aspetta 10 "chiusa la scheda, la finestra iniziale non torna" attiva "     STAMPA SCHEDE"
    xdotool key alt+F4
    atteso=0
    ;;
  *) fallisci "modo sconosciuto: $modo" ;;
esac
finito() { ! kill -0 "$pid"; }
aspetta 20 "$modo: il programma non finisce" finito
esito=0
wait "$pid" || esito=$?
[ "$esito" = "$atteso" ] || fallisci "$modo: il programma finisce con $esito, atteso $atteso"
lavori=$(lpstat -o)
[ -z "$lavori" ] || fallisci "$modo: resta un lavoro che si stamperà quando la stampante si accende: $lavori"
resti=$(ls -A "$temporanea")
[ -z "$resti" ] || fallisci "$modo: il programma lascia in TMPDIR: $resti"
echo "$modo: finito con $esito, nessun lavoro in coda, TMPDIR vuota"
