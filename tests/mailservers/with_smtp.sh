#!/usr/bin/env bash
# with_smtp.sh COMMAND...: runs COMMAND with the SMTP test server up and its variables
# exported, then stops the server. Ports: QUILLON_MAIL_PORT_BASE + 25 (plain), + 65 (TLS from
# the first byte), + 26 (plain, login not required); the base defaults to 43900.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
base="${QUILLON_MAIL_PORT_BASE:-43900}"
dir="$(mktemp -d /tmp/quillon-smtp.XXXXXX)"
chmod 0755 "$dir"
trap '"$here/smtp.sh" stop "$dir"; rm -rf "$dir"' EXIT
"$here/smtp.sh" start "$dir" $((base + 25)) $((base + 65)) $((base + 26))
set -a && . "$dir/smtp.env" && set +a
"$@"
