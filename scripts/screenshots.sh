#!/usr/bin/env bash
# The main screens of the game as PNGs (make screenshots), drawn by the game itself with
# SDL's offscreen driver: no display needed. Each run starts from a fresh profile with a
# fixed seed, so the same frame shows the same screen; the run's summary says which panel
# was up, and a shot that caught another screen stops the script (tell it a new frame).
#   bash scripts/screenshots.sh build/app/skyport docs/screenshots
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: screenshots.sh SKYPORT_PROGRAM OUTPUT_FOLDER" >&2; exit 2; }
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# name, the panel it shows, frames, options
shots=(
  "main-menu     MainMenu        30    --start-mode runner"
  "runner-hud    Hud             450   --start-mode runner --autoplay"
  "finish-panel  Finish          1560  --start-mode runner --autoplay"
  "idle-hud      Hud             400   --start-mode idle --autoplay"
  "idle-upgrades IdleIncremental 6000  --start-mode idle --autoplay"
)
for shot in "${shots[@]}"; do
  read -r name panel frames options <<<"$shot"
  # shellcheck disable=SC2086 # the options are separate words
  summary="$(cd /tmp && "$game" --fresh --seed 1 --log-level warning $options --frames "$frames" \
    --screenshot "$out/$name.png" --summary)"
  shown="$(grep -o '"lastPanel":"[A-Za-z]*"' <<<"$summary" | cut -d'"' -f4)"
  if [ "$shown" != "$panel" ]; then
    echo "screenshots: $name.png shows the $shown panel at frame $frames, not $panel" >&2
    exit 1
  fi
  echo "screenshots: $out/$name.png ($panel, frame $frames)"
done
