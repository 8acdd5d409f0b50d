#!/usr/bin/env bash
# The program as a blind teacher uses it: Orca, the screen reader, on a private session bus with AT-SPI,
# speech-dispatcher's dummy voice and a private print server, under Xvfb and a window manager; driven by
# keyboard only, with what Orca says read back as the SPEECH OUTPUT lines Orca 43 and 48 hand their voice.
#   lettore-schermo.sh orca WM PROGRAM INFOSITO PRINT_MODULE KNOWN_WINDOW   the whole job, heard
#   lettore-schermo.sh eventi WM TEST_BINARY                                the accessibility events a bridge gets
# WM: openbox, xfwm4, mutter or kwin.
set -euo pipefail
modo=$1 wm=$2
shift 2
source "$(dirname "$0")/comune.sh"

richiedi_wm "$wm"
richiedi gsettings /usr/libexec/at-spi-bus-launcher
[ "$modo" = eventi ] || richiedi orca speech-dispatcher xdotool script
avvia_xvfb 1280x1024
# The desktop's own session bus, which the window managers of the big desktops need too.
avvia_bus
avvia_wm "$wm"

# The accessibility bus and registry on the session bus, and the setting that tells toolkits a screen reader
# runs.
export GSETTINGS_BACKEND=dconf
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$cartella/atspi.log" 2>&1 &
processi+=($!)
bus_a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
aspetta 10 "il bus dell'accessibilità non parte" bus_a11y

if [ "$modo" = eventi ]; then
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1"
  exit
fi
[ "$modo" = orca ] || fallisci "modo sconosciuto: $modo"
programma=$1 infosito=$2 modulo=$3 nota=$4

# The print server, set up as an administrator would, in a folder the print filters (user lp) can read.
stampa=$(mktemp -d /tmp/spartix-orca-cups.XXXXXX)
chmod 755 "$stampa"
ferma_stampa() { "$(dirname "$0")/../../scripts/cups-test-server" stop "$stampa/server" >/dev/null 2>&1 || true; rmdir "$stampa" 2>/dev/null || true; }
trap 'ferma_stampa; chiudi_tutto' EXIT
"$(dirname "$0")/../../scripts/cups-test-server" start "$stampa/server" >"$cartella/cups.log" 2>&1 ||
  fallisci "il server di stampa non parte"
export CUPS_SERVER=$stampa/server/cups.sock CUPS_SERVERROOT=$stampa/server/client

# speech-dispatcher with its dummy voice, which plays into ALSA's null device: nothing needs a sound card.
# Started here, so that it is stopped with the rest; Orca finds it on its socket.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
CONF
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
speech-dispatcher --run-single --timeout 0 >"$cartella/speechd.log" 2>&1 &
processi+=($!)
voce_pronta() { [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]; }
aspetta 10 "speech-dispatcher non parte" voce_pronta

# Orca's own launcher refuses to start beside any other Orca of the same user, and its --replace kills them
# all: tests running side by side would stop each other. The launcher is run without that check, under a
# process name of its own. What Orca hands its voice is written out as its debug log has it (the SPEECH
# OUTPUT lines, in both Orca 43 and 48 from speech._speak), without the debug log itself, which queries
# every object it names, also those of a program that has just ended: Orca 48 then keeps them as dead by the
# address of its own proxy, and takes a new object that gets the same address for dead too, for up to a
# minute. SPARTIX_REGISTRO_ORCA=FILE keeps Orca's whole debug log there all the same, for a look at what it
# did. The pty keeps Orca's output line-buffered.
cat >"$cartella/avvia-orca.py" <<'PY'
import importlib.machinery, os, sys, types
lanciatore = types.ModuleType("lanciatore_orca")
importlib.machinery.SourceFileLoader("lanciatore_orca", "/usr/bin/orca").exec_module(lanciatore)
lanciatore.otherOrcas = lambda: []
lanciatore.setProcessName = lambda nome: None
from orca import speech
parla = speech._speak
def ascolta(testo, voce, interrompi):
    print(("SPEECH OUTPUT: '%s'" if speech._speechserver else "NO SPEECH SERVER: '%s'") % testo, flush=True)
    return parla(testo, voce, interrompi)
speech._speak = ascolta
registro = os.environ.get("SPARTIX_REGISTRO_ORCA")
sys.argv = ["orca"] + (["--debug-file=" + registro] if registro else [])
sys.exit(lanciatore.main())
PY
script -q -f -c "/usr/bin/python3 '$cartella/avvia-orca.py'" "$cartella/orca.out" >/dev/null 2>&1 &
processi+=($!)
# Both versions say so once they listen.
orca_pronta() { grep -aqE "(SPEECH OUTPUT|NO SPEECH SERVER): 'Screen reader on" "$cartella/orca.out"; }
aspetta 30 "Orca non parte" orca_pronta
! grep -aq "NO SPEECH SERVER" "$cartella/orca.out" || fallisci "Orca non raggiunge speech-dispatcher"

# What Orca has said, one utterance a line.
detto() {
  grep -a 'SPEECH OUTPUT:' "$cartella/orca.out" | tr -d '\r' | sed "s/.*SPEECH OUTPUT: '//; s/'\$//"
}
segno=0
segna() { segno=$(detto | wc -l); }
detto_dopo() { detto | tail -n +$((segno + 1)); }
ha_detto() { detto_dopo | grep -qF -- "$1"; }
# sente SECONDS WHAT DESCRIPTION: Orca says WHAT within SECONDS of the last mark, or the test fails with
# what it said instead.
sente() {
  local limite=$(($(date +%s%N) + $1 * 1000000000))
  until ha_detto "$2"; do
    if [ "$(date +%s%N)" -ge "$limite" ]; then
      { echo "Orca ha detto prima:"; detto | sed -n "1,${segno}s/^/  | /p"
        echo "Orca ha detto invece:"; detto_dopo | sed 's/^/  | /'; } >&2
      fallisci "$3: Orca non dice \"$2\""
    fi
    sleep 0.1
  done
}
# premi KEY...: as a listener presses keys, once Orca has said all it had to (nothing new for half a
# second), then each key after a mark, so that what Orca says next is what the key brought.
tace() {
  local prima
  prima=$(detto | wc -l)
  sleep 0.5
  [ "$(detto | wc -l)" = "$prima" ]
}
premi() { aspetta 10 "Orca non smette di parlare" tace; segna; xdotool key --delay 150 "$@"; }

# A silent Orca must fail, not pass: first a window whose speech is known. It stays open behind the
# program: a program that ends leaves Orca 48 taking new objects for dead, as it keeps those it found dead
# by the address of its own proxy for them, which a new object may get again, for up to a minute.
QT_QPA_PLATFORM=xcb "$nota" >"$cartella/nota.log" 2>&1 &
processi+=($!)
# Its name, which Orca says when the window manager marks the window active: xfwm4 may leave the keyboard on
# a window of its own, and then Orca hears of no focus in it.
sente 20 "Finestra di prova" "la finestra di prova"

# The program from a folder of its own, with the information program and the print module beside it.
mkdir -p "$cartella/spartix"
cp "$programma" "$infosito" "$modulo" "$cartella/spartix/"
segna
QT_QPA_PLATFORM=xcb "$cartella/spartix/$(basename "$programma")" >"$cartella/programma.log" 2>&1 &
processi+=($!)
sente 20 "     STAMPA SCHEDE" "la finestra iniziale"
sente 5 "NUMERO  DA 1 A 30" "il primo fuoco"
sente 5 "Apre la scheda dei numeri da 1 a 30" "che cosa apre il primo pulsante"

lista="Tipo di esercizio, Calcolo del quoto"
premi shift+Tab shift+Tab
sente 5 "$lista" "la lista al fuoco"
premi Down
sente 5 "Tipo di esercizio, Calcolo del dividendo o divisore" "la lista dopo Giù"
premi Up
sente 5 "$lista" "la lista dopo Su"

# "?" on the menu bar, heard by its meaning; the information window comes and goes, the focus comes back.
premi alt
sente 5 "Esci" "la barra dei menu"
premi Right
sente 5 "Informazioni" "il menu \"?\""
premi Return
sente 10 "Informazioni su Spartix" "la finestra delle informazioni"
sente 5 "Chiudi" "il fuoco nella finestra delle informazioni"
aspetta 5 "la finestra delle informazioni non è attiva" attiva "Informazioni su Spartix"
# Closed by its own button: Alt+F4, which the window manager takes as the key goes down, lets Orca 48 hear
# the key after the start window is back, which it then presents without the control that has the focus.
premi space
sente 10 "$lista" "chiuse le informazioni, il controllo che aveva il fuoco"
aspetta 5 "chiuse le informazioni, la finestra iniziale non è attiva" attiva "     STAMPA SCHEDE"

# Without the information program: the message, then the focus where it was.
rm "$cartella/spartix/$(basename "$infosito")"
premi alt
sente 5 "Esci" "la barra dei menu, di nuovo"
premi Right
sente 5 "Informazioni" "il menu \"?\", di nuovo"
premi Return
sente 10 "File mancante" "il messaggio"
sente 5 "OK" "il pulsante del messaggio"
premi Return
sente 10 "$lista" "dopo \" File mancante\", il controllo che aveva il fuoco"

# A sheet of 8 exercises of 5 items: shown, printed, cleared.
premi Tab Tab
sente 5 "NUMERO  DA 1 A 30" "il primo pulsante"
premi Return
sente 10 "STAMPA SCHEDE DELLE DIVISIONI" "la finestra della scheda"
sente 5 "10 operazioni per esercizio" "il primo fuoco della scheda"
premi Up
sente 5 "5 operazioni per esercizio" "5 operazioni"
premi Tab Up
sente 5 "8 esercizi" "8 esercizi"
premi Tab
sente 5 "VISUALIZZA SCHEDA ALUNNI" "il pulsante della scheda alunni"
premi space
sente 5 "Scheda alunni mostrata: 8 esercizi di 5 operazioni" "la conferma della scheda mostrata"
premi shift+Tab
sente 5 "Stampa scheda alunni" "il pulsante di stampa"
premi space
sente 15 "Scheda inviata alla stampante Spartix" "la conferma della stampa"
uscita="$stampa/server/out/scheda.pdf"
stampata() { [ -s "$uscita" ]; }
aspetta 20 "la coda Spartix non ha stampato nulla" stampata
premi Tab Tab Tab Tab
sente 5 "Cancella scheda" "il pulsante Cancella scheda"
premi space
sente 5 "Scheda cancellata: nuove operazioni estratte" "la conferma della cancellazione"
echo "Orca ha detto:"
detto | sed 's/^/  | /'
