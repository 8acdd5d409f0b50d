#!/usr/bin/env bash
# The windows under a real X server and window manager: the backdrop stays below after a click on it, the
# focus comes back after " File mancante", the sheet window offers only closing, its destruction by another
# program brings the start window back; on a small or scaled screen, the windows stay on it, or their tops
# do where they do not fit.
# Usage: finestre-x11.sh PROGRAM WINDOW_MANAGER SCALE WIDTHxHEIGHT (the full round on 1280x1024 at scale 1,
# only the placement on anything smaller or scaled)
set -euo pipefail
programma=$1 wm=$2 scala=$3 schermo=$4
source "$(dirname "$0")/comune.sh"

inizio="     STAMPA SCHEDE"
scheda="STAMPA SCHEDE DELLE DIVISIONI"

case $wm in
  openbox | xfwm4 | metacity) richiedi "$wm" xprop xdotool xwininfo ;;
  *) fallisci "window manager sconosciuto: $wm" ;;
esac
avvia_xvfb "$schermo"
avvia_bus
case $wm in
  openbox) openbox --sm-disable >"$cartella/wm.log" 2>&1 & ;;
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$cartella/wm.log" 2>&1 & ;;
  metacity) metacity --sm-disable >"$cartella/wm.log" 2>&1 & ;;
esac
processi+=($!)
pronto() { xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW; }
aspetta 10 "$wm non parte" pronto

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scala "$programma" >"$cartella/programma.log" 2>&1 &
processi+=($!)

attiva() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
finestra() { xdotool search --name "^$1\$" | head -1; }
esadecimale() { printf '0x%x' "$1"; }
# sotto A B: A is below B in the window manager's stacking order.
sotto() {
  local pila
  pila=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local a b i=0 p
  a=$(esadecimale "$1") b=$(esadecimale "$2")
  for p in $pila; do
    [ "$p" = "$a" ] && ia=$i
    [ "$p" = "$b" ] && ib=$i
    i=$((i + 1))
  done
  [ -n "${ia:-}" ] && [ -n "${ib:-}" ] && [ "$ia" -lt "$ib" ]
}
clic_sullo_sfondo() {
  xdotool mousemove 3 "$(($(xdotool getdisplaygeometry | cut -d' ' -f2) - 3))" click 1
}
# The click has had time to reach the window manager and the program when a round trip to both is done.
dopo_il_clic() { xdotool sync 2>/dev/null || true; sleep 0.3; }

aspetta 20 "la finestra iniziale non diventa attiva" attiva "$inizio"
sfondo=$(finestra Form1)
iniziale=$(finestra "$inizio")
[ -n "$sfondo" ] || fallisci "nessuno sfondo"

# A task bar ties the windows to the menu entry by the class part of their WM_CLASS, which the entry names.
classe_voce=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/spartix.desktop")
[ -n "$classe_voce" ] || fallisci "la voce del menu non ha StartupWMClass"
della_voce() {
  local classe
  classe=$(xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
  [ "$classe" = "$classe_voce" ] || fallisci "$2 ha la classe \"$classe\", la voce del menu \"$classe_voce\""
}
della_voce "$sfondo" "lo sfondo"
della_voce "$iniziale" "la finestra iniziale"

read -r larghezza altezza < <(xdotool getdisplaygeometry)
# The window's frame on the root window: sets FX, FY, FW, FH (xdotool's geometry counts the frame twice).
cornice() {
  local estensioni info
  estensioni=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  read -r sx dx su gi <<<"${estensioni:-0 0 0 0}"
  info=$(xwininfo -id "$1")
  FX=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") - sx))
  FY=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - su))
  FW=$(($(sed -n 's/.*Width: *//p' <<<"$info") + sx + dx))
  FH=$(($(sed -n 's/.*Height: *//p' <<<"$info") + su + gi))
}
# On the screen where it fits; where it does not, its top-left (menu bar or title bar) on the screen.
sullo_schermo() {
  cornice "$1"
  [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] &&
    { [ "$FW" -gt "$larghezza" ] || [ $((FX + FW)) -le "$larghezza" ]; } &&
    { [ "$FH" -gt "$altezza" ] || [ $((FY + FH)) -le "$altezza" ]; }
}

if [ "$scala" != 1 ] || [ "$altezza" -lt 1024 ]; then
  sullo_schermo "$iniziale" || fallisci "finestra iniziale fuori dallo schermo: $FX,$FY ${FW}x$FH"
  xdotool key Return
  aspetta 10 "la scheda non si apre" attiva "$scheda"
  foglio=$(finestra "$scheda")
  # Once the window manager has framed it, the window is moved inside if its frame sticks out.
  aspetta 5 "scheda fuori dallo schermo" sullo_schermo "$foglio"
  exit 0
fi

cornice "$iniziale"
centro_x=$((FX + FW / 2)) centro_y=$((FY + FH / 2))
[ $((centro_x - larghezza / 2)) -ge -2 ] && [ $((centro_x - larghezza / 2)) -le 2 ] &&
  [ $((centro_y - altezza / 2)) -ge -2 ] && [ $((centro_y - altezza / 2)) -le 2 ] ||
  fallisci "finestra iniziale non centrata: centro $centro_x,$centro_y"

clic_sullo_sfondo
dopo_il_clic
sotto "$sfondo" "$iniziale" || fallisci "lo sfondo è sopra la finestra iniziale dopo un clic"
attiva "$inizio" || fallisci "la finestra iniziale non è più attiva dopo un clic sullo sfondo"

# "?" stands right of "Esci" on the menu bar; without infosito.exe beside the program it says " File mancante".
xdotool mousemove $((FX + 44)) $((FY + 10)) click 1
aspetta 10 "nessun messaggio \" File mancante\"" attiva Spartix
xdotool key Return
aspetta 10 "dopo il messaggio la finestra iniziale non torna attiva" attiva "$inizio"
xdotool key Return
aspetta 10 "Invio non apre la scheda dopo il messaggio" attiva "$scheda"
foglio=$(finestra "$scheda")
della_voce "$foglio" "la scheda"

azioni=$(xprop -id "$foglio" _NET_WM_ALLOWED_ACTIONS)
echo "$wm: $azioni"
[[ $azioni == *_NET_WM_ACTION_CLOSE* ]] || fallisci "la scheda non si può chiudere"
for vietata in MOVE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  [[ $azioni != *_NET_WM_ACTION_${vietata}* ]] || fallisci "$wm lascia $vietata alla scheda"
done
# openbox offers minimising whatever the hints say; elsewhere the hints take it away.
if [ "$wm" != openbox ]; then
  [[ $azioni != *_NET_WM_ACTION_MINIMIZE* ]] || fallisci "$wm lascia ridurre a icona la scheda"
fi

# Minimised all the same, by the standard request that a task bar sends: it does not stay so.
xdotool windowminimize "$foglio"
dopo_il_clic
normale() { xprop -id "$foglio" WM_STATE | grep -q "window state: Normal" && attiva "$scheda"; }
aspetta 5 "la scheda resta ridotta a icona" normale

clic_sullo_sfondo
dopo_il_clic
sotto "$sfondo" "$foglio" || fallisci "lo sfondo è sopra la scheda dopo un clic"
attiva "$scheda" || fallisci "la scheda non è più attiva dopo un clic sullo sfondo"

# Another program destroys the sheet window without a close request: the start window comes back.
xdotool windowclose "$foglio"
aspetta 10 "distrutta la scheda, la finestra iniziale non torna" attiva "$inizio"
xdotool key Return
aspetta 10 "dopo la distruzione la finestra iniziale non apre una nuova scheda" attiva "$scheda"
