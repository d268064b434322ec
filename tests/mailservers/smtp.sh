#!/usr/bin/env bash
# The SMTP test server (smtp_server.py) on 127.0.0.1.
#   smtp.sh start DIR PLAIN TLS OPEN   starts it on three ports, writes DIR/smtp.env for the tests
#   smtp.sh stop DIR                   stops it by the PID it recorded
#   smtp.sh clear DIR                  empties its received folder
# DIR/smtp.env holds the three ports (QUILLON_TEST_SMTP_*), the received folder, the users and
# QUILLON_TEST_CA_FILE; the tests read them from their environment.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python=/usr/bin/python3  # Debian's, which has aiosmtpd (a python3 on PATH may not)
cmd="${1:-}"
dir="${2:?usage: smtp.sh start|stop|clear DIR [PLAIN TLS OPEN]}"
pidfile="$dir/smtp/smtpd.pid"

running_pid() {
  [ -s "$pidfile" ] || return 1
  local pid state
  pid="$(cat "$pidfile" 2>/dev/null)" || return 1
  [ -r "/proc/$pid/cmdline" ] || return 1
  state="$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)"
  [ "$state" != "Z" ] || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF -- "$pidfile" || return 1
  echo "$pid"
}

case "$cmd" in
start)
  plain="${3:?plain port}" tls="${4:?TLS port}" open="${5:?port without required login}"
  if running_pid >/dev/null; then echo "smtp.sh: already running in $dir" >&2; exit 1; fi
  "$python" -c "import aiosmtpd" 2>/dev/null ||
    { echo "smtp.sh: $python lacks aiosmtpd (apt-get install python3-aiosmtpd)" >&2; exit 1; }
  "$here/tls.sh" "$dir"
  mkdir -p "$dir/smtp/received"
  # A port of the range may still be held for up to a minute by a closed connection that had
  # it as its own (ephemeral) port: such a start is tried again.
  for attempt in $(seq 40); do
    rm -f "$pidfile"
    setsid "$python" "$here/smtp_server.py" --plain-port "$plain" --tls-port "$tls" \
      --open-port "$open" --cert "$dir/tls/cert.pem" --key "$dir/tls/key.pem" \
      --received "$dir/smtp/received" --pid-file "$pidfile" </dev/null >"$dir/smtp/smtpd.log" 2>&1 &
    child=$!
    for _ in $(seq 100); do
      [ -s "$pidfile" ] && break
      kill -0 "$child" 2>/dev/null || break
      sleep 0.1
    done
    [ -s "$pidfile" ] && break
    if kill -0 "$child" 2>/dev/null || ! grep -q "address already in use" "$dir/smtp/smtpd.log" ||
      [ "$attempt" -eq 40 ]; then
      kill "$child" 2>/dev/null || true
      echo "smtp.sh: the server did not start:" >&2; cat "$dir/smtp/smtpd.log" >&2; exit 1
    fi
    sleep 2
  done
  cat >"$dir/smtp.env" <<ENV
QUILLON_TEST_SMTP_PORT=$plain
QUILLON_TEST_SMTPS_PORT=$tls
QUILLON_TEST_SMTP_OPEN_PORT=$open
QUILLON_TEST_SMTP_RECEIVED=$dir/smtp/received
QUILLON_TEST_SMTP_USERS=alice:alicepw,bob:bobpw
QUILLON_TEST_CA_FILE=$dir/tls/cert.pem
ENV
  ;;
stop)
  if pid="$(running_pid)"; then
    kill -TERM "$pid"
    for _ in $(seq 50); do running_pid >/dev/null || break; sleep 0.1; done
    if running_pid >/dev/null; then kill -KILL "$pid"; fi
  fi
  rm -f "$pidfile"
  ;;
clear)
  rm -f "$dir/smtp/received/"*.eml "$dir/smtp/received/"*.json
  ;;
*)
  echo "usage: smtp.sh start DIR PLAIN TLS OPEN | stop DIR | clear DIR" >&2; exit 2
  ;;
esac
