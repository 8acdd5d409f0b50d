#!/usr/bin/env bash
# The Windows installer end to end, under Wine in the prefix, display and print server of the caller
# (WINEPREFIX, DISPLAY, CUPS_SERVER): installed silently, the program started from its Start-menu entry's
# target on a Wine desktop of its own (a virtual one, which Wine manages as Windows does), the job done by
# keyboard (a pupils' sheet of 12 exercises of 10, printed, the sheet closed, the program ended by "E S C I"), the
# page read back from the print queue, uninstalled; nothing of it may stay behind.
#   installatore-windows.sh SETUP.EXE CUPS-DIR SCREENSHOTS-DIR
set -euo pipefail
setup=$(realpath "$1")
cups=$2
foto=$3
mkdir -p "$foto"

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}
# aspetta SECONDS WHAT COMMAND...: until COMMAND succeeds, or fails naming WHAT.
aspetta() {
  local secondi=$1 cosa=$2
  shift 2
  for _ in $(seq $((secondi * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  fallito "$cosa"
}
finestra() { xdotool search --name "$1" >/dev/null 2>&1; }
chiusa() { ! finestra "$1"; }
foto() { import -window root "$foto/$1.png"; }

cartella=$WINEPREFIX/drive_c/Program\ Files/Spartix
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Spartix.lnk
chiave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Spartix'

echo "Installing $setup silently"
wine "$setup" /S
wineserver -w
for file in spartix.exe infosito.exe spartix_printer.dll Qt6Core.dll Qt6PrintSupport.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll libstdc++-6.dll disinstalla.exe; do
  [ -f "$cartella/$file" ] || fallito "the installer did not put $file in Program Files\\Spartix"
done
[ -f "$menu" ] || fallito "no Start-menu entry"
registro=$(wine reg query "$chiave" 2>/dev/null | tr -d '\r')
for voce in "DisplayName.*Spartix" "Publisher.*Tavarno" "DisplayVersion.*[0-9]" "UninstallString.*disinstalla.exe"; do
  grep -q "$voce" <<<"$registro" || fallito "the uninstall entry lacks $voce: $registro"
done

echo "The job by keyboard"
uscita=$cups/out/scheda.pdf
: >"$uscita"
# Without WINEPATH: the installed folder alone must hold every DLL the program loads.
(cd "$cartella" && exec env -u WINEPATH wine explorer /desktop=Spartix,1920x1080 spartix.exe </dev/null >/dev/null 2>&1 &)
aspetta 60 "the start window did not open" finestra "STAMPA SCHEDE"
sleep 1
foto 1-inizio
# Enter opens a sheet of the first range; two Tabs (past the exercises' options) reach "VISUALIZZA SCHEDA
# ALUNNI", Space shows the sheet, and "STAMPA SCHEDA " next to it, before it in the tab order, prints it.
xdotool key --delay 300 Return
aspetta 30 "the sheet window did not open" finestra "STAMPA SCHEDE DELLE DIVISIONI"
sleep 1
xdotool key --delay 300 Tab Tab space
sleep 1
foto 2-scheda
xdotool key --delay 300 shift+Tab space
stampata() { [ -s "$uscita" ] && pdfinfo "$uscita" >/dev/null 2>&1; }
aspetta 60 "the queue printed nothing" stampata
pagine=$(pdfinfo "$uscita" | sed -n 's/^Pages: *//p')
[ "$pagine" = 1 ] || fallito "$pagine pages printed"
testo=$(pdftotext -raw "$uscita" -)
for riga in "Cognome e nome:" "Livello di difficolt" "Scheda per alunni stampata con Spartix.1"; do
  grep -qF "$riga" <<<"$testo" || fallito "the printed page lacks \"$riga\": $testo"
done
righe=$(grep -oE '[0-9]+ *: *[0-9]+ *=' <<<"$testo" | wc -l)
[ "$righe" -eq 120 ] || fallito "$righe exercise lines printed, not 120: $testo"
pdftoppm -r 60 -png -singlefile "$uscita" "$foto/3-pagina"

xdotool key --delay 300 alt+F4
aspetta 30 "the sheet window did not close" chiusa "STAMPA SCHEDE DELLE DIVISIONI"
sleep 1
foto 4-ritorno
# The start window is back with the keyboard on "NUMERO  DA 1 A 30", where it was: five Tabs reach "E S C I".
xdotool key --delay 300 Tab Tab Tab Tab Tab space
aspetta 30 "the program did not end" chiusa "STAMPA SCHEDE"
wineserver -w

echo "Uninstalling"
wine "$cartella/disinstalla.exe" /S
# The uninstaller runs a copy of itself from the temporary folder and ends before it.
wineserver -w
[ ! -e "$cartella" ] || fallito "the uninstaller left $(find "$cartella" | head -5)"
[ ! -e "$menu" ] || fallito "the uninstaller left the Start-menu entry"
! wine reg query "$chiave" >/dev/null 2>&1 || fallito "the uninstaller left the uninstall entry"
echo "The installer installed, the program printed one page of 120 lines, the uninstaller left nothing"
