#!/usr/bin/env bash
# Checks an installed or staged tree of the game (the PREFIX folder, e.g. stage/usr): every
# file is in place, the desktop entry is valid, and the program, started from another
# folder, runs on the data and fonts of that tree (its debug log says where they came from).
#   make install DESTDIR="$PWD/stage" PREFIX=/usr && bash scripts/check-install.sh stage/usr
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: check-install.sh PREFIX_FOLDER" >&2; exit 2; }
root="$(cd "$1" && pwd)"
fail() { echo "check-install: $*" >&2; exit 1; }

data="$root/share/skyport"
for f in bin/skyport share/skyport/game.json share/skyport/levels share/skyport/fonts/Quicksand-Bold.ttf \
         share/skyport/fonts/fontawesome-webfont.ttf share/applications/skyport.desktop; do
  [ -e "$root/$f" ] || fail "missing $root/$f"
done
for n in 48 64 128 256; do
  [ -s "$root/share/icons/hicolor/${n}x${n}/apps/skyport.png" ] || fail "missing the ${n}x${n} icon"
done
desktop-file-validate "$root/share/applications/skyport.desktop" || fail "desktop-file-validate refused the entry"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# From another folder, without the explicit data variable: only the tree's own layout can lead
# the program to its data.
(cd /tmp && env -u SKYPORT_DATA_DIR "$root/bin/skyport" --headless --fresh --frames 60 --log-level debug) 2>"$log" \
  || { cat "$log" >&2; fail "the installed game did not run"; }
grep -qF "Data: $data (beside the executable); fonts: $data/fonts/Quicksand-Bold.ttf, $data/fonts/fontawesome-webfont.ttf" "$log" \
  || { grep -F "Data:" "$log" >&2 || true; fail "the game did not take its data and fonts from $data"; }
echo "check-install: $root runs from /tmp on its own data ($data); the desktop entry is valid"
