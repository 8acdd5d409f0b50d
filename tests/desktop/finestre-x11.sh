#!/usr/bin/env bash
# The windows under a real X server and window manager: the backdrop stays below after a click on it, the
# focus comes back after " File mancante", both windows offer only closing and stay where they are put
# (drags, a full-screen request), the start window minimised comes back at a click on the backdrop, the
# sheet window's destruction by another program brings the start window back; on a small or scaled screen,
# both windows whole on it and their buttons working.
# Usage: finestre-x11.sh PROGRAM WINDOW_MANAGER SCALE WIDTHxHEIGHT (the full round on 1280x1024 at scale 1,
# only the placement and the buttons on anything smaller or scaled)
set -euo pipefail
programma=$1 wm=$2 scala=$3 schermo=$4
source "$(dirname "$0")/comune.sh"

inizio="     STAMPA SCHEDE"
scheda="STAMPA SCHEDE DELLE DIVISIONI"

richiedi_wm "$wm"
richiedi xdotool xwininfo wmctrl
avvia_xvfb "$schermo"
avvia_bus
avvia_wm "$wm"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scala "$programma" >"$cartella/programma.log" 2>&1 &
processi+=($!)

esadecimale() { printf '0x%x' "$1"; }
# sotto A B: A is below B in the window manager's stacking order.
sotto() {
  local pila
  pila=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local a b i=0 p ia= ib=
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

aspetta 30 "la finestra iniziale non diventa attiva" attiva "$inizio"
# Each window is looked up by its title and by the class the menu entry names, which ties it to the entry.
[ -n "$classe_programma" ] || fallisci "la voce del menu non ha StartupWMClass"
sfondo=$(finestra Form1)
iniziale=$(finestra "$inizio")

read -r larghezza altezza < <(xdotool getdisplaygeometry)
# The window's frame on the root window: sets FX, FY, FW, FH (xdotool's geometry counts the frame twice),
# and the client area's CX, CY, CW, CH.
cornice() {
  local estensioni info
  estensioni=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  read -r sx dx su gi <<<"${estensioni:-0 0 0 0}"
  info=$(xwininfo -id "$1")
  CX=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  CY=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  CW=$(sed -n 's/.*Width: *//p' <<<"$info")
  CH=$(sed -n 's/.*Height: *//p' <<<"$info")
  FX=$((CX - sx)) FY=$((CY - su)) FW=$((CW + sx + dx)) FH=$((CH + su + gi))
}
FX=0 FY=0 FW=0 FH=0 CX=0 CY=0 CW=0 CH=0 su=0
# The whole frame on the screen.
sullo_schermo() {
  cornice "$1"
  [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le "$larghezza" ] && [ $((FY + FH)) -le "$altezza" ]
}
# The frame's centre within two pixels of the screen's.
centrata() {
  cornice "$1"
  local dx=$((FX + FW / 2 - larghezza / 2)) dy=$((FY + FH / 2 - altezza / 2))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
# clic_nel_disegno WINDOW LEFT TOP WIDTH HEIGHT: a click at the centre of a control of the design, in twips
# from the client area's top-left, at the zoom the window is drawn at (the client area is 11910 twips wide,
# 8340 tall, under the menu bar).
clic_nel_disegno() {
  cornice "$1"
  local barra=$((CH - CW * 8340 / 11910))
  xdotool mousemove $((CX + ($2 + $4 / 2) * CW / 11910)) $((CY + barra + ($3 + $5 / 2) * CW / 11910)) click 1
}

# istantanea NAME: with SPARTIX_SCREENSHOTS naming a folder, the screen as it is now, to be looked at.
istantanea() {
  [ -n "${SPARTIX_SCREENSHOTS:-}" ] || return 0
  sleep 0.3
  import -window root "$SPARTIX_SCREENSHOTS/$wm-$scala-$schermo-$1.png"
}

if [ "$scala" != 1 ] || [ "$altezza" -lt 1024 ]; then
  aspetta 5 "finestra iniziale non tutta sullo schermo" sullo_schermo "$iniziale"
  istantanea inizio
  # "NUMERO  DA 1 A 30", as a teacher clicks it.
  clic_nel_disegno "$iniziale" 5130 2565 2640 645
  aspetta 10 "il pulsante dell'intervallo non apre la scheda" attiva "$scheda"
  foglio=$(finestra "$scheda")
  # Once the window manager has framed it, the window is zoomed to take its frame in too.
  aspetta 5 "scheda non tutta sullo schermo" sullo_schermo "$foglio"
  istantanea scheda
  # "ESCI".
  clic_nel_disegno "$foglio" 8940 7590 2925 525
  aspetta 10 "\"ESCI\" non chiude la scheda" attiva "$inizio"
  exit 0
fi

# openbox and KWin keep minimising whatever the hints say; KWin moving too (it reads the Motif functions only
# of windows without a _NET_WM_WINDOW_TYPE): the program undoes both.
azioni_ammesse() {
  local azioni vietate=(MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE)
  azioni=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  echo "$wm, $2: $azioni"
  [[ $azioni == *_NET_WM_ACTION_CLOSE* ]] || fallisci "$2 non si può chiudere"
  [ "$wm" = kwin ] || vietate+=(MOVE)
  [ "$wm" = openbox ] || [ "$wm" = kwin ] || vietate+=(MINIMIZE)
  for vietata in "${vietate[@]}"; do
    [[ $azioni != *_NET_WM_ACTION_${vietata}* ]] || fallisci "$wm lascia $vietata a $2"
  done
}

aspetta 5 "finestra iniziale non centrata" centrata "$iniziale"
istantanea inizio
azioni_ammesse "$iniziale" "la finestra iniziale"

clic_sullo_sfondo
dopo_il_clic
sotto "$sfondo" "$iniziale" || fallisci "lo sfondo è sopra la finestra iniziale dopo un clic"
attiva "$inizio" || fallisci "la finestra iniziale non è più attiva dopo un clic sullo sfondo"

# Minimised from the window manager's menu (openbox), or as a task bar asks: a click on the backdrop brings
# it back, whatever the window manager did with it.
if [ "$wm" = openbox ]; then
  xdotool key alt+space
  sleep 0.3
  # Iconify is the sixth entry of openbox's window menu.
  xdotool key Down Down Down Down Down Down Return
else
  xdotool windowminimize "$iniziale"
fi
dopo_il_clic
clic_sullo_sfondo
normale() { xprop -id "$1" WM_STATE | grep -q "window state: Normal" && attiva "$2"; }
aspetta 5 "ridotta a icona, la finestra iniziale non torna" normale "$iniziale" "$inizio"
centrata "$iniziale" || fallisci "tornata, la finestra iniziale non è centrata: $FX,$FY"

# "?" stands right of "Esci" on the menu bar; without infosito.exe beside the program it says " File mancante".
cornice "$iniziale"
xdotool mousemove $((FX + 44)) $((FY + 10)) click 1
aspetta 10 "nessun messaggio \" File mancante\"" attiva Spartix
xdotool key Return
aspetta 10 "dopo il messaggio la finestra iniziale non torna attiva" attiva "$inizio"
xdotool key Return
aspetta 10 "Invio non apre la scheda dopo il messaggio" attiva "$scheda"
foglio=$(finestra "$scheda")

aspetta 5 "scheda non centrata (la cornice)" centrata "$foglio"
istantanea scheda
azioni_ammesse "$foglio" "la scheda"
cornice "$foglio"
dove="$FX,$FY"
al_suo_posto() { cornice "$foglio" && [ "$FX,$FY" = "$dove" ]; }
# trascina X Y [MODIFIER]: a drag by 200, 150 from that point, in steps, as a hand makes it, holding still a
# moment before it lets go (a window manager ignores a move asked while its drag is held).
trascina() {
  xdotool mousemove "$1" "$2"
  [ -z "${3:-}" ] || xdotool keydown "$3"
  xdotool mousedown 1
  for passo in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $(($1 + 20 * passo)) $(($2 + 15 * passo))
    sleep 0.03
  done
  sleep 0.6
  xdotool mouseup 1
  [ -z "${3:-}" ] || xdotool keyup "$3"
  dopo_il_clic
}
# The title bar, left of its middle where the caption is; then the grid's ground below the last band.
trascina $((FX + FW / 3)) $((CY - su / 2))
aspetta 5 "trascinata per il titolo, la scheda non torna al suo posto ($dove)" al_suo_posto
istantanea trascinata
modificatore=alt
[ "$wm" = mutter ] && modificatore=super
trascina $((CX + 20)) $((CY + CH - 10)) "$modificatore"
aspetta 5 "trascinata con $modificatore, la scheda non torna al suo posto ($dove)" al_suo_posto
attiva "$scheda" || fallisci "dopo i trascinamenti la scheda non è attiva"

# Minimised all the same, by the standard request that a task bar sends: it does not stay so.
xdotool windowminimize "$foglio"
dopo_il_clic
aspetta 5 "la scheda resta ridotta a icona" normale "$foglio" "$scheda"

# Full screen at another program's request: undone, and the window back at its place.
wmctrl -i -r "$foglio" -b add,fullscreen
dopo_il_clic
aspetta 5 "dopo lo schermo intero la scheda non torna al suo posto ($dove)" al_suo_posto

clic_sullo_sfondo
dopo_il_clic
sotto "$sfondo" "$foglio" || fallisci "lo sfondo è sopra la scheda dopo un clic"
attiva "$scheda" || fallisci "la scheda non è più attiva dopo un clic sullo sfondo"

# Another program destroys the sheet window without a close request: the start window comes back.
xdotool windowclose "$foglio"
aspetta 10 "distrutta la scheda, la finestra iniziale non torna" attiva "$inizio"
xdotool key Return
aspetta 10 "dopo la distruzione la finestra iniziale non apre una nuova scheda" attiva "$scheda"

# The keyboard is never lost as the sheet window closes, however fast the teacher goes on: five times in a row
# Alt+F4 and, a moment later, Return, which must open a new sheet; then the same by its close box, at the
# title bar's right end, and by "ESCI".
# nuova_scheda WINDOW: the sheet window is active, another than that one.
nuova_scheda() { attiva "$scheda" && [ "$(xdotool getactivewindow)" != "$1" ]; }
for giro in 1 2 3 4 5; do
  foglio=$(finestra "$scheda")
  sleep 0.2
  xdotool key alt+F4 sleep 0.15 key Return
  aspetta 5 "Invio subito dopo Alt+F4 non apre una nuova scheda (giro $giro)" nuova_scheda "$foglio"
done
foglio=$(finestra "$scheda")
# Framed and in its place: the title bar stands where the frame says.
aspetta 5 "la nuova scheda non è centrata (la cornice)" centrata "$foglio"
# The pointer rests on the box a moment, as a hand brings it there: mutter's title bar takes no press that
# comes with the move onto its button.
xdotool mousemove $((FX + FW - su / 2)) $((FY + su / 2)) sleep 0.2 click 1 sleep 0.15 key Return
aspetta 5 "Invio subito dopo la casella di chiusura non apre una nuova scheda" nuova_scheda "$foglio"
foglio=$(finestra "$scheda")
clic_nel_disegno "$foglio" 8940 7590 2925 525
xdotool sleep 0.15 key Return
aspetta 5 "Invio subito dopo \"ESCI\" non apre una nuova scheda" nuova_scheda "$foglio"
