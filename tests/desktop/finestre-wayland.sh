#!/usr/bin/env bash
# The program as a native Wayland client of a compositor nested in a private Xvfb (where xdotool's clicks and
# keys reach it): weston on its X11 back end, GNOME's mutter (--nested) or KDE's KWin (--x11-display). The
# program is one surface of its own: the start window comes up centred; a click on the backdrop leaves it in
# front with the keyboard in it; the sheet window does not follow a drag of its title bar; its close box
# brings the start window back with the keyboard in it; KWin lists one task-bar entry, titled as the window in
# front, and minimised and given back the whole program comes back. A compositor tells nothing of what is
# drawn inside a surface, so the screen is read back: each window is known by a colour of its own. The
# message box of "?" is drawn in the surface too, centred over the start window under a title bar of its own.
# At scale 2 (a 1920 x 1080 screen, 960 x 540 for the program) only the options' captions are read: each
# whole in its box.
# Usage: finestre-wayland.sh PROGRAM weston|mutter|kwin [SCALE]
set -euo pipefail
programma=$1 compositore=$2 scala=${3:-1}
source "$(dirname "$0")/comune.sh"

# The compositor's output in the screen's pixels.
larghezza=1024 altezza=768
[ "$scala" = 1 ] || larghezza=1920 altezza=1080
case $compositore in
  weston) richiedi weston ;;
  mutter) richiedi mutter ;;
  kwin) richiedi kwin_wayland dbus-send ;;
  *) fallisci "compositore sconosciuto: $compositore" ;;
esac
richiedi xdotool import convert
# Room around the output, for the pointer to come into it from outside.
avvia_xvfb $((larghezza + 256))x$((altezza + 256))
avvia_bus
presa=spartix-$$
case $compositore in
  weston)
    # No panel: one that comes up after the program shrinks the maximised surface right after its first
    # configure, Qt 6.4 then commits a buffer of the old size, and weston closes the connection for it.
    printf '[shell]\npanel-position=none\n' >"$cartella/weston.ini"
    # weston and KWin take the output's size in the program's pixels, mutter in the screen's.
    weston --config="$cartella/weston.ini" --backend=x11-backend.so --socket="$presa" --scale="$scala" \
      --width=$((larghezza / scala)) --height=$((altezza / scala)) --idle-time=0 \
      >"$cartella/compositore.log" 2>&1 &
    processi+=($!)
    ;;
  mutter)
    MUTTER_DEBUG_DUMMY_MODE_SPECS=${larghezza}x$altezza MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scala \
      mutter --nested --wayland --no-x11 \
      --wayland-display "$presa" --sm-disable >"$cartella/compositore.log" 2>&1 &
    processi+=($!)
    ;;
  kwin)
    # Debian's binary carries a file capability that a test cannot be granted; a copy has none. Its scripts'
    # print() goes to the log, which is how the window list is read.
    cp "$(command -v kwin_wayland)" "$cartella/kwin_wayland"
    QT_LOGGING_RULES='kwin_scripting.debug=true' "$cartella/kwin_wayland" --x11-display "$DISPLAY" \
      --scale "$scala" --width $((larghezza / scala)) --height $((altezza / scala)) --socket "$presa" \
      --no-lockscreen >"$cartella/compositore.log" 2>&1 &
    processi+=($!)
    ;;
  *) fallisci "compositore sconosciuto: $compositore" ;;
esac
aspetta 20 "$compositore non parte" test -S "$XDG_RUNTIME_DIR/$presa"

# Every reading is of the compositor's output, which stands at the top-left of the X screen.
scatta() { import -window root -crop ${larghezza}x$altezza+0+0 "$cartella/schermo.png"; }
# pixel COLOUR: how many pixels have exactly that colour (in full: a million would be written 1e+06).
pixel() {
  convert "$cartella/schermo.png" -fill black +opaque "$1" -fill white -opaque "$1" -precision 12 \
    -format '%[fx:round(mean*w*h)]' info:
}
# riquadro COLOUR: the box of the pixels of that colour, as "WIDTH HEIGHT X Y".
riquadro() {
  convert "$cartella/schermo.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%@\n' info: |
    tr 'x+' '  '
}
colore() { convert "$cartella/schermo.png" -format "%[hex:u.p{$1,$2}]" info:; }
almeno() { scatta && [ "$(pixel "$1")" -ge "$2" ]; }
# The four range buttons of the start window are yellow, the sheet window's ground light blue.
nessun_verde() { scatta && [ "$(pixel '#C0FFC0')" -eq 0 ]; }
inizio_davanti() { almeno '#FFFF00' 20000; }
scheda_davanti() { almeno '#C0C0FF' 40000; }
# punta X Y: the pointer there, and time for the compositor to know it (weston takes a click at once where
# its pointer was before).
punta() { xdotool mousemove "$1" "$2" && sleep 0.2; }
# A point of the backdrop that neither window covers.
clic_sullo_sfondo() { punta $((larghezza - 9)) $((altezza - 8)) && xdotool click 1; }
# SPARTIX_SCHERMATE=FOLDER keeps the screens read, to be looked at.
conserva() { [ -z "${SPARTIX_SCHERMATE:-}" ] || cp "$cartella/schermo.png" "$SPARTIX_SCHERMATE/$compositore-$1.png"; }
vicini() { [ $(($1 - $2)) -ge -2 ] && [ $(($1 - $2)) -le 2 ]; }
# componenti COLOUR: the boxes of the patches of that colour, as "WIDTH HEIGHT X Y" lines, largest first.
componenti() {
  convert "$cartella/schermo.png" -fill black +opaque "$1" -fill white -opaque "$1" \
    -define connected-components:verbose=true -define connected-components:area-threshold=50 \
    -connected-components 8 null: |
    awk '/srgb\(255,255,255\)/ { split($2, g, /[x+]/); print g[1], g[2], g[3], g[4] }'
}
# scuri GEOMETRY: how many dark pixels, as the black of a caption is on any light ground, lie there.
scuri() {
  convert "$cartella/schermo.png" -crop "$1" +repage -colorspace Gray -threshold 37.5% -negate -precision 12 \
    -format '%[fx:round(mean*w*h)]' info:
}
# didascalia_intera NAME LEFT TOP WIDTH HEIGHT: the caption of the option at that place of the design (twips
# from the sheet window's client area, AX AY AW, whose light blue its box shares, among SCATOLE) whole in its
# box. A caption the box cuts leaves its dark ink on the box's top, bottom or right edge; the box's left part
# holds the circle, which may split the patch there.
didascalia_intera() {
  local l=$((ax + $2 * aw / 11910)) t=$((ay + $3 * aw / 11910)) r=$((ax + ($2 + $4) * aw / 11910))
  local b=$((ay + ($3 + $5) * aw / 11910)) trovata w h x y bordo
  trovata=$(awk -v l="$l" -v t="$t" -v r="$r" -v b="$b" '
    function lontani(p, q) { return p - q > 6 || q - p > 6 }
    !lontani($3 + $1, r) && !lontani($4, t) && !lontani($4 + $2, b) && $3 >= l - 6 { print; exit }' \
    <<<"$scatole")
  read -r w h x y <<<"$trovata"
  [ -n "${w:-}" ] || fallisci "$1: nessuna casella da $l,$t a $r,$b (una didascalia che ne esce la spezza)"
  echo "$compositore, scala $scala: $1 in ${w}x$h+$x+$y"
  [ "$(scuri "${w}x$h+$x+$y")" -gt 0 ] || fallisci "$1: nessuna didascalia nella sua casella"
  for bordo in "${w}x1+$x+$y" "${w}x1+$x+$((y + h - 1))" "1x$h+$((x + w - 1))+$y"; do
    [ "$(scuri "$bordo")" -eq 0 ] ||
      fallisci "$1: la didascalia è tagliata dal bordo della sua casella ($bordo)"
  done
}

# KWin only: copione NAME JAVASCRIPT runs a script in KWin, whose lines printed as "NAME|..." elenco NAME
# then gives. KWin 5's scripts list the windows with clientList() and activate one through activeClient,
# KWin 6's with windowList() and activeWindow.
finestre_js='workspace.windowList()' attiva_js=workspace.activeWindow
if [ "$compositore" = kwin ] && [ "$(versione_kwin kwin_wayland)" = 5 ]; then
  finestre_js='workspace.clientList()' attiva_js=workspace.activeClient
fi
copioni=0
copione() {
  copioni=$((copioni + 1))
  printf '%s\n' "$2" >"$cartella/$1.js"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$cartella/$1.js" string:"spartix-$1-$copioni" >/dev/null
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null
}
elenco() { grep -a "js: $1|" "$cartella/compositore.log" | sed "s/.*js: $1|//"; }
# finestre_kwin NAME: KWin's list of the windows that have a task-bar entry, as "CAPTION|MINIMISED" lines.
finestre_kwin() {
  copione "$1" "$finestre_js.forEach(function (c) {
    if (c.normalWindow && !c.skipTaskbar) print('$1|' + c.caption + '|' + c.minimized); });
    print('$1|.');"
  aspetta 5 "KWin non elenca le finestre" elencato "$1"
  elenco "$1" | grep -vx '\.'
}
elencato() { elenco "$1" | grep -qx '\.'; }
# una_voce NAME CAPTION: one task-bar entry, that caption, shown.
una_voce() {
  local voci
  voci=$(finestre_kwin "$1")
  echo "kwin, $1: $voci"
  [ "$voci" = "$2|false" ] || fallisci "KWin non elenca solo \"$2\" nella barra delle applicazioni: $voci"
}

WAYLAND_DISPLAY=$presa QT_QPA_PLATFORM=wayland "$programma" >"$cartella/programma.log" 2>&1 &
processi+=($!)

# Without its Wayland platform the program would not start at all: QT_QPA_PLATFORM names only that one.
aspetta 20 "la finestra iniziale non compare" inizio_davanti
aspetta 10 "nessuno sfondo verde" almeno '#C0FFC0' 200000
# The pointer comes into the compositor's window from outside, as a hand brings it: weston's and mutter's
# nested windows follow the host's pointer only once it has entered them (from where the X server started
# it, inside, mutter took none of its moves until a first press, which landed where its own pointer was).
punta $((larghezza + 100)) $((altezza + 100))

# At scale 2 the sheet window's options, each caption whole in its box.
if [ "$scala" != 1 ]; then
  # weston takes the first click on its window for itself.
  clic_sullo_sfondo
  clic_sullo_sfondo
  sleep 0.5
  xdotool key Return
  aspetta 10 "Invio non apre la scheda" scheda_davanti
  # The focus away from the options, onto "VISUALIZZA SCHEDA ALUNNI": its frame is dark too.
  xdotool key Tab Tab
  sleep 0.5
  scatta
  conserva opzioni
  scatole=$(componenti '#C0C0FF')
  # The largest patch of light blue is the client area.
  read -r aw ah ax ay <<<"$scatole"
  echo "$compositore, scala $scala: area della scheda ${aw}x$ah+$ax+$ay"
  didascalia_intera "4 esercizi" 9105 1680 1185 195
  didascalia_intera "8 esercizi" 9150 2190 1125 225
  didascalia_intera "12 esercizi" 9150 2700 1125 225
  didascalia_intera "5 operazioni per esercizio" 10455 1620 1275 540
  didascalia_intera "10 operazioni per esercizio" 10470 2430 1275 555
  exit 0
fi

# Centred: the header band (light cyan, 5 pixels in from the window's left and 1 below its client area's
# top) gives the window's sides and its client area; the menu bar runs up from there to the backdrop.
read -r _ _ cx cy < <(riquadro '#80FFFF')
sinistra=$((cx - 5)) area=$((cy - 1)) cima=$((cy - 1))
while [ "$cima" -gt 0 ] && [ "$(colore $((cx + 300)) $((cima - 1)))" != C0FFC0 ]; do cima=$((cima - 1)); done
destra=$((larghezza - sinistra - 794)) fondo=$((altezza - area - 556))
echo "$compositore: finestra iniziale a $sinistra,$cima; margini $sinistra $destra $cima $fondo"
vicini "$sinistra" "$destra" && vicini "$cima" "$fondo" ||
  fallisci "finestra iniziale non centrata: margini $sinistra $destra $cima $fondo"
conserva inizio

# KWin trims the caption's leading blanks.
[ "$compositore" != kwin ] || una_voce avvio "STAMPA SCHEDE"

# weston takes the first click on its window for itself.
clic_sullo_sfondo
clic_sullo_sfondo
# Given time to settle: a focus taken away would stay away.
sleep 0.5
aspetta 5 "dopo un clic sullo sfondo la finestra iniziale non è più davanti" inizio_davanti

# "?" stands right of "Esci" on the start window's menu bar; without infosito.exe beside the program it says
# " File mancante" in a box drawn in the surface, in the menu bar's ground, centred over the start window
# under a title bar of its own; Return dismisses it and the focus is back where it was. The focus waits on
# "E S C I", whose black edge shows it, far below the box.
xdotool key Tab Tab Tab Tab Tab
sleep 0.3
scatta
cp "$cartella/schermo.png" "$cartella/prima.png"
fondo_menu=$(colore $((sinistra + 300)) $((cima + 3)))
esci_a="$((sinistra + 336)) $((area + 426))"
[ "$(colore $esci_a)" = 000000 ] || fallisci "Tab non porta su \"E S C I\""
messaggio_su() {
  scatta && messaggio=$(componenti "#$fondo_menu" |
    awk -v cima="$cima" '$4 > cima + 30 && $1 * $2 > 2000 { print; exit }') && [ -n "$messaggio" ]
}
punta $((sinistra + 44)) $((cima + 10))
xdotool click 1
aspetta 10 "nessun messaggio \" File mancante\" nella superficie" messaggio_su
sleep 0.3
scatta
messaggio_su || fallisci "il messaggio scompare da solo"
conserva messaggio
read -r mw mh mx my <<<"$messaggio"
# Its frame: what the box changed on the screen in its own columns, from its title bar to its lower border.
read -r _ fh _ fy < <(convert "$cartella/prima.png" "$cartella/schermo.png" -compose difference -composite \
  -crop "${mw}x$((mh + 80))+$mx+$((my - 60))" +repage -colorspace Gray -threshold 0 -format '%@\n' info: |
  tr 'x+' '  ')
alto=$((my - 60 + fy))
scarto_x=$((mx + mw / 2 - (sinistra + 397))) scarto_y=$(((2 * alto + fh) / 2 - (cima + area + 556) / 2))
echo "$compositore: messaggio ${mw}x$mh+$mx+$my, cornice da $alto per $fh," \
  "fuori centro di $scarto_x,$scarto_y"
[ $((my - alto)) -ge 12 ] || fallisci "il messaggio non ha una barra del titolo sopra di sé"
[ "${scarto_x#-}" -le 3 ] && [ "${scarto_y#-}" -le 3 ] ||
  fallisci "il messaggio non è centrato sulla finestra iniziale: fuori centro di $scarto_x,$scarto_y"
if [ "$compositore" = kwin ]; then
  # No window of its own: KWin lists only the surface.
  copione tutte "$finestre_js.forEach(function (c) { print('tutte|' + c.caption); }); print('tutte|.');"
  aspetta 5 "KWin non elenca le finestre" elencato tutte
  [ "$(elenco tutte | grep -cvx '\.')" = 1 ] ||
    fallisci "KWin elenca altre finestre col messaggio: $(elenco tutte)"
fi
xdotool key Return
aspetta 5 "Invio non chiude il messaggio" eval '! messaggio_su'
[ "$(colore $esci_a)" = 000000 ] || fallisci "chiuso il messaggio, il fuoco non torna su \"E S C I\""
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
xdotool key Return
aspetta 10 "dopo un clic sullo sfondo Invio non apre la scheda" scheda_davanti
clic_sullo_sfondo
sleep 0.5
aspetta 5 "dopo un clic sullo sfondo la scheda non è più davanti" scheda_davanti
if [ "$compositore" = kwin ]; then
  una_voce scheda "STAMPA SCHEDE DELLE DIVISIONI"
  # Minimised as a task bar does it, the whole program goes; given back, it comes back whole.
  copione riduci "$finestre_js.forEach(function (c) { if (c.normalWindow) c.minimized = true; });"
  aspetta 5 "ridotto a icona, il programma resta sullo schermo" nessun_verde
  copione ripristina "$finestre_js.forEach(function (c) {
    if (c.normalWindow) { c.minimized = false; $attiva_js = c; } });"
  aspetta 5 "ripristinato, il programma non torna con la scheda davanti" scheda_davanti
  aspetta 5 "ripristinato, il programma non torna con lo sfondo" almeno '#C0FFC0' 100000
  una_voce ripristinato "STAMPA SCHEDE DELLE DIVISIONI"
fi

# The title bar lies above the menu bar, which lies above the client area.
read -r aw ah ax ay < <(riquadro '#C0C0FF')
[ "$aw" = 794 ] && [ "$ah" = 556 ] || fallisci "area della scheda di ${aw}x$ah"
conserva scheda
# A few rows up: the menu bar's bottom edge is drawn in a shade of its own.
barra=$((ay - 4))
menu=$(colore $((ax + 400)) $barra)
while [ "$barra" -gt 0 ] && [ "$(colore $((ax + 400)) "$barra")" = "$menu" ]; do barra=$((barra - 1)); done
titolo=$((barra - 10))
[ "$(colore $((ax + 400)) $titolo)" != "$menu" ] || fallisci "nessuna barra del titolo sopra il menu della scheda"
punta $((ax + 300)) $titolo
xdotool mousedown 1
for passo in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((ax + 300 - 25 * passo)) $((titolo + 20 * passo))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
scatta
read -r _ _ dx dy < <(riquadro '#C0C0FF')
[ "$dx,$dy" = "$ax,$ay" ] || fallisci "trascinata per il titolo, la scheda è andata da $ax,$ay a $dx,$dy"

# weston's pointer stops following xdotool after a drag until the next click.
clic_sullo_sfondo
# The close box stands at the title bar's right end.
punta $((ax + 794 - 16)) $titolo
xdotool click 1
aspetta 10 "la casella di chiusura non riporta la finestra iniziale" inizio_davanti
xdotool key Return
aspetta 10 "chiusa la scheda, Invio non la riapre" scheda_davanti
