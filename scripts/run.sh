#!/usr/bin/env bash
# Builds Quillon when needed and starts it with its data folder (default ~/Quillon).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
data="${1:-$HOME/Quillon}"
mkdir -p "$data"
cd "$data"
exec "$here/build/bin/quillon"
