#!/usr/bin/env bash
# Installs what Quillet needs on Debian 12 (only the packages that are missing),
# then configures and builds it. Usage: scripts/setup.sh BUILD_DIR [extra cmake args]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}; shift || true

packages=(qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libqt6svg6 cmake ninja-build g++ clang
  libclang-rt-14-dev libgtest-dev libbenchmark-dev fonts-liberation fonts-wine fonts-symbola fontconfig xvfb xauth
  xdotool imagemagick poppler-utils libuemf-dev cups cups-client printer-driver-cups-pdf
  libreoffice-writer-nogui)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=300
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
