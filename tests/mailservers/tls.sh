#!/usr/bin/env bash
# tls.sh DIR: makes DIR/tls/cert.pem and key.pem once, a self-signed certificate for localhost
# and 127.0.0.1 that the mail test servers present and the tests trust through QUILLON_CA_FILE.
set -euo pipefail
dir="$1"
mkdir -p "$dir/tls"
[ -s "$dir/tls/cert.pem" ] && [ -s "$dir/tls/key.pem" ] && exit 0
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 30 \
  -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$dir/tls/key.pem" -out "$dir/tls/cert.pem" 2>/dev/null
chmod 0644 "$dir/tls/cert.pem" "$dir/tls/key.pem"
