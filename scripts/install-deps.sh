#!/usr/bin/env bash
# Installs every Debian package Skyport needs to build, test and run.
# Non-interactive and idempotent: when everything is present it only checks and returns.
#   bash scripts/install-deps.sh        the packages of the build, the tests and the game
#   bash scripts/install-deps.sh fuzz   the same, plus clang and its fuzzer runtime (make fuzz)
set -euo pipefail

PACKAGES=(
  build-essential cmake make pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libfreetype-dev fonts-quicksand fonts-font-awesome
  libimgui-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  python3-matplotlib
  desktop-file-utils
)

case "${1:-}" in
  "") ;;
  fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
  *) echo "install-deps: unknown extra \"$1\" (the only one is: fuzz)" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
