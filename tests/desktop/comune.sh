# Shared by the desktop tests: a private Xvfb on a free display, bounded polling, cleanup whatever happens.
# Sourced; the caller sets `set -euo pipefail`.

cartella=$(mktemp -d)
processi=()
chiudi_tutto() {
  local i p
  for ((i = ${#processi[@]} - 1; i >= 0; i--)); do
    p=${processi[i]}
    kill "$p" 2>/dev/null || continue
    # A window manager may linger on its way out: five seconds, then it is killed.
    for _ in $(seq 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  # A window manager may still be writing its settings there as it goes.
  rm -rf "$cartella" 2>/dev/null || { sleep 0.2; rm -rf "$cartella"; } || true
}
trap chiudi_tutto EXIT

fallisci() {
  echo "FALLITO: $*" >&2
  # Where the windows were, for the tests that track one.
  [ -z "${FX:-}" ] || echo "ultima cornice: $FX,$FY ${FW}x$FH" >&2
  local registro
  for registro in "$cartella"/*.log; do
    [ -s "$registro" ] && { echo "--- $(basename "$registro")"; tail -n 20 "$registro"; } >&2
  done
  exit 1
}

# richiedi COMMAND...: each command the test runs must be on the machine. Without one the test cannot run:
# under CI=true that fails it, elsewhere it is skipped (ctest's SKIP_RETURN_CODE 77); either way it names
# what is missing.
richiedi() {
  local comando mancanti=()
  for comando; do
    command -v "$comando" >/dev/null 2>&1 || mancanti+=("$comando")
  done
  [ ${#mancanti[@]} -eq 0 ] && return 0
  [ "${CI:-}" = true ] && fallisci "mancano sulla macchina: ${mancanti[*]}"
  echo "SALTATO: mancano sulla macchina: ${mancanti[*]}" >&2
  exit 77
}

# aspetta SECONDS DESCRIPTION COMMAND...: runs COMMAND every 50 ms until it succeeds, or fails the test.
aspetta() {
  local limite=$(($(date +%s%N) + $1 * 1000000000)) descrizione=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$limite" ] || fallisci "$descrizione"
    sleep 0.05
  done
}

# attiva TITLE: the active window on the X display has that title.
attiva() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

# A task bar ties the program's windows to its menu entry by the class part of their WM_CLASS, which the
# entry names.
classe_programma=$(sed -n 's/^StartupWMClass=//p' "$(dirname "${BASH_SOURCE[0]}")/../../packaging/spartix.desktop")
# finestra TITLE: the program's X window of that title, known by its class as well: mutter 48 draws a
# window's frame in a window of its own that carries the same title (class mutter-x11-frames), mutter 43
# and the others do not. Fails, naming the classes found, when no window of that title has the program's.
finestra() {
  local f classi
  for f in $(xdotool search --class "^$classe_programma\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$f" 2>/dev/null)" != "$1" ] || { echo "$f"; return 0; }
  done
  classi=$(for f in $(xdotool search --name "^$1\$" 2>/dev/null); do xprop -id "$f" WM_CLASS; done | sort -u)
  fallisci "nessuna finestra \"$1\" della classe \"$classe_programma\"; con quel titolo: ${classi:-nessuna}"
}

# avvia_xvfb WIDTHxHEIGHT: a server on a display it picks itself; exports DISPLAY. Servers started at the
# same moment may pick the same display and one of them then ends, so it must answer and live, or it is
# started again. It never resets when its last client leaves, so the probe's own connection cannot make it
# refuse the next one.
avvia_xvfb() {
  local pid limite
  richiedi Xvfb xdpyinfo
  for _ in 1 2 3; do
    : >"$cartella/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$cartella/display" >>"$cartella/xvfb.log" 2>&1 &
    pid=$!
    processi+=("$pid")
    limite=$(($(date +%s%N) + 10000000000))
    while [ ! -s "$cartella/display" ] && kill -0 "$pid" 2>/dev/null && [ "$(date +%s%N)" -lt "$limite" ]; do
      sleep 0.05
    done
    if [ -s "$cartella/display" ]; then
      export DISPLAY=:$(cat "$cartella/display")
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        if xdpyinfo >/dev/null 2>&1; then
          sleep 0.2
          kill -0 "$pid" 2>/dev/null && return 0
          break
        fi
        sleep 0.05
      done
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  fallisci "Xvfb non parte"
}

# The program's settings, caches and runtime folder stay in the test's own folder.
export HOME=$cartella XDG_RUNTIME_DIR=$cartella/run XDG_CONFIG_HOME=$cartella/config
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER
# A desktop session has a locale, C.UTF-8 at the least as Debian sets it up. In the bare C locale Qt 6.4
# stays in C, while Qt 6.8 switches to C.UTF-8 itself and says so on standard error.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE LANGUAGE

# A session bus of the test's own, as a desktop session has: xfwm4 reads its settings through it (xfconf),
# and nothing is left to start one on demand that would outlive the test.
avvia_bus() {
  richiedi dbus-daemon
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$cartella/bus" >"$cartella/bus.log" 2>&1 &
  processi+=($!)
  aspetta 10 "il bus di sessione non parte" test -s "$cartella/bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$cartella/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# avvia_wm WM: the window manager on the display and the session bus, once it answers as one.
avvia_wm() {
  case $1 in
    openbox) openbox --sm-disable >"$cartella/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$cartella/wm.log" 2>&1 & ;;
    mutter) mutter --x11 --replace --sm-disable >"$cartella/wm.log" 2>&1 & ;;
    kwin)
      # KWin 5's shortcuts (closing by Alt+F4 among them) and decorations need the global shortcut service
      # first; KWin 6 on X11 needs its daemon for the shortcuts, which a Plasma session starts and nothing
      # here would.
      if [ "$(versione_kwin kwin_x11)" = 5 ]; then
        QT_QPA_PLATFORM=xcb kglobalaccel5 >"$cartella/kglobalaccel.log" 2>&1 &
      else
        QT_QPA_PLATFORM=xcb "$(percorso_kglobalacceld)" >"$cartella/kglobalaccel.log" 2>&1 &
      fi
      processi+=($!)
      aspetta 10 "il servizio delle scorciatoie di KDE non parte" scorciatoie_pronte
      QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$cartella/wm.log" 2>&1 &
      ;;
    *) fallisci "window manager sconosciuto: $1" ;;
  esac
  processi+=($!)
  aspetta 20 "$1 non parte" wm_pronto
}
scorciatoie_pronte() { dbus-send --session --print-reply --dest=org.kde.kglobalaccel / org.freedesktop.DBus.Peer.Ping; }
wm_pronto() {
  xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW && xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window
}

# richiedi_wm WM: the commands that window manager needs, named if missing.
richiedi_wm() {
  case $1 in
    openbox | xfwm4 | mutter) richiedi "$1" xprop ;;
    kwin)
      richiedi kwin_x11 xprop
      if [ "$(versione_kwin kwin_x11)" = 5 ]; then
        richiedi kglobalaccel5
      else
        [ -n "$(percorso_kglobalacceld)" ] || richiedi kglobalacceld
      fi
      ;;
    *) fallisci "window manager sconosciuto: $1" ;;
  esac
}

# versione_kwin COMMAND: the major version of that KWin (5 or 6), from the libkwin it is linked with, which
# says what it needs beside it and what its scripts may call.
versione_kwin() {
  ldd "$(command -v "$1")" | sed -n 's/^[[:space:]]*libkwin\.so\.\([0-9]*\) .*/\1/p'
}

# percorso_kglobalacceld: where KDE 6's global shortcut daemon lies, outside the PATH.
percorso_kglobalacceld() { ls /usr/lib/*/libexec/kglobalacceld /usr/libexec/kglobalacceld 2>/dev/null | head -n 1; }

# sulla_stampa_docenti: from the start window, as a teacher goes: Return opens the sheet window, a click on
# "VISUALIZZA SCHEDA DOCENTI" shows the teachers' sheet, and the pointer then rests on the "STAMPA SCHEDA"
# that its focus brings out below it, ready for the clicks of the test. The controls' area, 794 x 556
# pixels, fills the client area under the menu bar.
sulla_stampa_docenti() {
  local info ax ay
  aspetta 20 "la finestra iniziale non diventa attiva" attiva "     STAMPA SCHEDE"
  xdotool key Return
  aspetta 10 "la scheda non si apre" attiva "STAMPA SCHEDE DELLE DIVISIONI"
  info=$(xwininfo -id "$(xdotool getactivewindow)")
  ax=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  ay=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + $(sed -n 's/.*Height: *//p' <<<"$info") - 556))
  xdotool mousemove $((ax + 696)) $((ay + 368)) click 1
  sleep 0.5
  xdotool mousemove $((ax + 696)) $((ay + 410))
}
