#!/usr/bin/env bash
# Runs a command on a PATH from which the commands named are missing, as on a machine without them.
# Usage: senza.sh NAME... -- COMMAND [ARGUMENT...]
set -euo pipefail
mancanti=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  mancanti+=("$1")
  shift
done
[ $# -gt 1 ] || { echo "usage: senza.sh NAME... -- COMMAND [ARGUMENT...]" >&2; exit 2; }
shift
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
# One folder of links to everything on PATH, the first of each name as PATH would find it (ln leaves a name
# that is already there alone), less the missing.
IFS=: read -r -a percorsi <<<"$PATH"
for percorso in "${percorsi[@]}"; do
  [ -d "$percorso" ] && ln -s -t "$cartella" "$percorso"/* 2>/dev/null || true
done
for nome in "${mancanti[@]}"; do
  rm -f "$cartella/$nome"
done
PATH=$cartella "$@"
