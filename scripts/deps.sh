#!/usr/bin/env bash
# Installs every Debian package the game, its asset pack and its tests need.
# Safe to run again: apt skips what is already there.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev libcurl4-openssl-dev libdeflate-dev
  libegl1 libgles2 libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  librsvg2-bin espeak-ng sox libsox-fmt-all lame fluidsynth fluid-soundfont-gm
  fonts-dejavu-core xvfb imagemagick x11-utils xdotool python3
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Optional: LÖVE, the peer framework the renderer's figures are measured beside
# (bench/figures/sprites.py); the benchmark leaves it out where it cannot be installed.
if ! dpkg-query -W -f='${Status}' love 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends love || true
fi
