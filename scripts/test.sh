#!/usr/bin/env bash
# Builds Quillon when needed and runs every test, headless and pinned to loopback.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
export QUILLON_LINK_LOOPBACK=1
ctest --test-dir "$here/build" --output-on-failure -j"$(nproc)"
