#!/usr/bin/env bash
# Start-up of the program against a minimal Qt Widgets window, measured from outside under Xvfb + openbox:
# wall time from process start until its window is the active one, and peak resident memory at that moment.
# Usage: bench/avvio.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build folder}
runs=${2:-20}
programma=$build/app/spartix
minima=$build/bench/bench_finestra_minima
for file in "$programma" "$minima"; do
  [ -x "$file" ] || { echo "manca $file: costruiscilo prima" >&2; exit 1; }
done

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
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
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Let the window manager settle, so the next start is measured from a quiet screen.
  while [ "$(xdotool getactivewindow getwindowname 2>/dev/null || true)" = "$2" ]; do sleep 0.01; done
  echo "$(( (fine - inizio) / 1000000 )) $hwm"
}

mediana() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

: >/tmp/avvio-programma.$$
: >/tmp/avvio-minima.$$
for ((i = 0; i < runs; i++)); do
  misura "$minima" "Finestra minima" >>/tmp/avvio-minima.$$
  misura "$programma" "     STAMPA SCHEDE" >>/tmp/avvio-programma.$$
done
tp=$(cut -d' ' -f1 /tmp/avvio-programma.$$ | mediana)
tm=$(cut -d' ' -f1 /tmp/avvio-minima.$$ | mediana)
mp=$(cut -d' ' -f2 /tmp/avvio-programma.$$ | mediana)
mm=$(cut -d' ' -f2 /tmp/avvio-minima.$$ | mediana)
rm -f /tmp/avvio-programma.$$ /tmp/avvio-minima.$$
echo "runs: $runs each, alternating; medians"
echo "finestra minima: ${tm} ms, ${mm} KiB peak RSS"
echo "spartix:         ${tp} ms, ${mp} KiB peak RSS"
awk -v a="$tp" -v b="$tm" -v c="$mp" -v d="$mm" 'BEGIN {printf "ratio: time %.2f, memory %.2f\n", a / b, c / d}'
