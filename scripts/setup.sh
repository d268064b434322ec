#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential clang cmake ninja-build pkg-config python3
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev libgl-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev libssl-dev libgmime-3.0-dev libzip-dev
  libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  dovecot-core dovecot-pop3d
  xvfb xauth xdotool fonts-dejavu-core
  python3-aiosmtpd curl zip openssl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
