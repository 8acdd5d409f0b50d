#!/usr/bin/env bash
# The program as a native Wayland client of weston (on weston's X11 back end inside a private Xvfb, where
# xdotool's clicks and keys reach it): a click on the backdrop leaves the start window, then the sheet window,
# in front. A compositor tells nothing about its stacking, so the screen is read back: each window is known
# by a colour of its own.
# Usage: finestre-wayland.sh PROGRAM
set -euo pipefail
programma=$1
source "$(dirname "$0")/comune.sh"

richiedi weston xdotool import convert
avvia_xvfb 1280x1024
avvia_bus
presa=spartix-$$
# No panel: one that comes up after the program shrinks the maximised backdrop right after its first
# configure, Qt 6.4 then commits a buffer of the old size, and weston closes the connection for it.
printf '[shell]\npanel-position=none\n' >"$cartella/weston.ini"
weston --config="$cartella/weston.ini" --backend=x11-backend.so --socket="$presa" --width=1024 --height=768 \
  --idle-time=0 >"$cartella/weston.log" 2>&1 &
processi+=($!)
aspetta 15 "weston non parte" test -S "$XDG_RUNTIME_DIR/$presa"

# pixel COLOUR: how many pixels of weston's output have exactly that colour.
pixel() {
  import -window root -crop 1024x768+0+0 "$cartella/schermo.png"
  convert "$cartella/schermo.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:
}
almeno() { [ "$(pixel "$1")" -ge "$2" ]; }
# The four range buttons of the start window are yellow, the sheet window's ground light blue.
inizio_davanti() { almeno '#FFFF00' 20000; }
scheda_davanti() { almeno '#C0C0FF' 40000; }
# A point of the backdrop that neither window covers.
clic_sullo_sfondo() { xdotool mousemove 1015 760 click 1; }

WAYLAND_DISPLAY=$presa QT_QPA_PLATFORM=wayland "$programma" >"$cartella/programma.log" 2>&1 &
processi+=($!)

# Without its Wayland platform the program would not start at all: QT_QPA_PLATFORM names only that one.
aspetta 20 "la finestra iniziale non compare" inizio_davanti
aspetta 10 "nessuno sfondo verde" almeno '#C0FFC0' 100000
# weston takes the first click on its window for itself.
clic_sullo_sfondo
clic_sullo_sfondo
# Given time to settle: a backdrop raised over it would stay there.
sleep 0.5
aspetta 5 "dopo un clic sullo sfondo la finestra iniziale non è più davanti" inizio_davanti

xdotool key Return
aspetta 10 "Invio non apre la scheda" scheda_davanti
clic_sullo_sfondo
sleep 0.5
aspetta 5 "dopo un clic sullo sfondo la scheda non è più davanti" scheda_davanti
