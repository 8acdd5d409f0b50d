#!/usr/bin/env bash
# A fixture whose helper is missing: a private print server started on a machine without avahi-daemon says
# so, and the driverless test on it fails under CI=true naming avahi-daemon, and elsewhere is skipped saying
# the same.
# Usage: senza-aiutante.sh SERVER_SCRIPT SENZA_SH TEST_PROGRAM
set -euo pipefail
server=$1 senza=$2 programma=$3
dir=$(mktemp -d /tmp/spartix-cups-senza-XXXXXX)
trap '"$server" stop "$dir"' EXIT
fallisci() {
  echo "FAILED: $*" >&2
  exit 1
}

"$senza" avahi-daemon -- "$server" start "$dir" >/dev/null 2>&1 || fallisci "the server did not start"
grep -q "avahi-daemon not found" "$dir/everywhere.missing" || fallisci "the server does not name avahi-daemon"

prova() {
  CUPS_SERVER=$dir/cups.sock QT_QPA_PLATFORM=offscreen "$@" "$programma" \
    --gtest_filter=CupsPrintTest.DriverlessQueueReceivesTheWholePage 2>&1
}
if uscita=$(prova env CI=true); then
  fallisci "under CI=true the test passed without its printer: $uscita"
fi
grep -q "avahi-daemon not found" <<<"$uscita" || fallisci "under CI=true the failure does not name avahi-daemon: $uscita"
grep -q "\[  FAILED  \] CupsPrintTest.DriverlessQueueReceivesTheWholePage" <<<"$uscita" ||
  fallisci "under CI=true the test did not fail: $uscita"

uscita=$(prova env -u CI) || fallisci "outside CI the test failed: $uscita"
grep -q "\[  SKIPPED \] CupsPrintTest.DriverlessQueueReceivesTheWholePage" <<<"$uscita" ||
  fallisci "outside CI the test was not skipped: $uscita"
grep -q "missing on this machine: avahi-daemon not found" <<<"$uscita" ||
  fallisci "outside CI the skip does not say why: $uscita"
