#!/usr/bin/env bash
# Installs, once, every Debian package the build, the product and the tests need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev libgl-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  libpq-dev postgresql-15 postgresql-15-orafce
  libxlsxwriter-dev
  googletest libgtest-dev libgmock-dev
  poppler-utils fonts-liberation2
  python3-openpyxl
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
