#!/usr/bin/env bash
# Builds Quillon when needed and runs every test, headless and pinned to loopback.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
export QUILLON_LINK_LOOPBACK=1
# The mail servers run once around the whole run, on ports of this build's own range.
servers="$(mktemp -d /tmp/quillon-mailservers.XXXXXX)"
chmod 0755 "$servers"
port_base="$(sed -n 's/^QUILLON_LINK_PORT_BASE:STRING=//p' "$here/build/CMakeCache.txt")"
mail_ports=$((${port_base:-43000} + 900))
trap '"$here/tests/mailservers/smtp.sh" stop "$servers"; rm -rf "$servers"' EXIT
"$here/tests/mailservers/smtp.sh" start "$servers" $((mail_ports + 25)) $((mail_ports + 65)) \
  $((mail_ports + 26))
set -a && . "$servers/smtp.env" && set +a
ctest --test-dir "$here/build" --output-on-failure -j"$(nproc)"
