#!/usr/bin/env bash
# Start-up of the program against two minimal Qt Widgets programs, measured from outside under Xvfb +
# openbox: wall time from process start until its window is the active one, and peak resident memory once
# it has settled (a window can become active before it has painted, which would leave its fonts and
# buffers out of the figure). The minimal window draws no text; the window with text opens the same size with a label, a
# button and a menu bar in the program's faces, so it pays the same font set-up as the program.
# With a second build folder the program built there starts in turn with the others, and is compared with
# this one: two shapes of the tree, side by side.
# Usage: bench/avvio.sh BUILD_DIR [RUNS [OTHER_BUILD_DIR]]
set -euo pipefail
build=${1:?build folder}
runs=${2:-20}
altra=${3:-}
programma=$build/app/spartix
minima=$build/bench/bench_finestra_minima
testo=$build/bench/bench_finestra_con_testo
for file in "$programma" "$minima" "$testo" ${altra:+"$altra/app/spartix"}; do
  [ -x "$file" ] || { echo "manca $file: costruiscilo prima" >&2; exit 1; }
done

lavoro=$(mktemp -d)
xvfb=
wm=
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$lavoro"' EXIT
# A display number that is free now, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$lavoro/display" >/dev/null 2>&1 &
xvfb=$!
while [ ! -s "$lavoro/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb non è partito" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=:$(cat "$lavoro/display")
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# Prints "milliseconds kibibytes" for one start of $1 until the active window is titled $2.
misura() {
  local inizio fine pid titolo hwm
  inizio=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  pid=$!
  while :; do
    titolo=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    [ "$titolo" = "$2" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "$1 è terminato prima di mostrare la finestra" >&2; exit 1; }
  done
  fine=$(date +%s%N)
  sleep 0.3
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Let the window manager settle, so the next start is measured from a quiet screen.
  while [ "$(xdotool getactivewindow getwindowname 2>/dev/null || true)" = "$2" ]; do sleep 0.01; done
  echo "$(( (fine - inizio) / 1000000 )) $hwm"
}

mediana() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

for ((i = 0; i < runs; i++)); do
  misura "$minima" "Finestra minima" >>"$lavoro/minima"
  misura "$testo" "Finestra con testo" >>"$lavoro/testo"
  misura "$programma" "     STAMPA SCHEDE" >>"$lavoro/programma"
  [ -z "$altra" ] || misura "$altra/app/spartix" "     STAMPA SCHEDE" >>"$lavoro/altra"
done
for nome in minima testo programma ${altra:+altra}; do
  read -r "t_$nome" < <(cut -d' ' -f1 "$lavoro/$nome" | mediana)
  read -r "m_$nome" < <(cut -d' ' -f2 "$lavoro/$nome" | mediana)
done
echo "runs: $runs each, alternating; medians"
echo "finestra minima:    ${t_minima} ms, ${m_minima} KiB peak RSS"
echo "finestra con testo: ${t_testo} ms, ${m_testo} KiB peak RSS"
echo "spartix:            ${t_programma} ms, ${m_programma} KiB peak RSS"
rapporto() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN {printf "time %.2f, memory %.2f", a / b, c / d}'; }
echo "ratio to finestra minima:    $(rapporto "$t_programma" "$t_minima" "$m_programma" "$m_minima")"
echo "ratio to finestra con testo: $(rapporto "$t_programma" "$t_testo" "$m_programma" "$m_testo")"
if [ -n "$altra" ]; then
  echo "spartix of $altra: ${t_altra} ms, ${m_altra} KiB peak RSS"
  echo "its ratio to finestra con testo: $(rapporto "$t_altra" "$t_testo" "$m_altra" "$m_testo")"
  echo "its ratio to this spartix:       $(rapporto "$t_altra" "$t_programma" "$m_altra" "$m_programma")"
fi
