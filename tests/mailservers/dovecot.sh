#!/usr/bin/env bash
# A real POP3 server (dovecot) on 127.0.0.1 for the mail tests, from a configuration of its own
# inside one folder. Nothing in /etc is read or changed. Needs root: dovecot hands the mail to
# the unprivileged user nobody (it refuses uid 0 for mail).
#
#   dovecot.sh start DIR PLAIN_PORT TLS_PORT   users alice:alicepw and bob:bobpw; the
#                                              certificate of the implicit-TLS port is DIR/tls/cert.pem
#   dovecot.sh stop DIR                        stops the server started in DIR (by its process ids)
#   dovecot.sh clear DIR                       empties every mailbox
#
# A mailbox is DIR/mail/USER/Maildir: write a message into its tmp/ readable by all (0644),
# then rename it into new/. Among new files POP3 numbers follow the leading number of the name.
set -euo pipefail

mail_uid=65534
users=(alice:alicepw bob:bobpw)

die() { echo "dovecot.sh: $*" >&2; exit 1; }

alive() { # PID: running and not a zombie
  [ -r "/proc/$1/stat" ] || return 1
  local state
  state=$(sed 's/^.*) //' "/proc/$1/stat" | cut -d' ' -f1)
  [ "$state" != Z ]
}

children_of() {
  awk -v parent="$1" '{ sub(/^.*\) /, ""); split($0, f, " ");
    if (f[2] == parent) { split(FILENAME, p, "/"); print p[3] } }' /proc/[0-9]*/stat 2>/dev/null || true
}

write_config() {
  local dir=$1 plain=$2 tls=$3
  cat >"$dir/pop3/dovecot.conf" <<CONF
protocols = pop3
listen = 127.0.0.1
base_dir = $dir/pop3/run
state_dir = $dir/pop3/state
instance_name = quillon-$(basename "$dir")
log_path = $dir/pop3/dovecot.log
info_log_path = $dir/pop3/dovecot.log
ssl = yes
ssl_cert = <$dir/tls/cert.pem
ssl_key = <$dir/tls/key.pem
ssl_dh = </usr/share/dovecot/dh.pem
disable_plaintext_auth = no
auth_mechanisms = plain login
# A failed login answers at once: the static passdb's nodelay survives the second one's failure.
passdb {
  driver = static
  args = noauthenticate nodelay=yes
}
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $dir/pop3/users
}
userdb {
  driver = static
  args = uid=$mail_uid gid=$mail_uid home=$dir/mail/%u
}
mail_location = maildir:~/Maildir
service pop3-login {
  inet_listener pop3 {
    address = 127.0.0.1
    port = $plain
  }
  inet_listener pop3s {
    address = 127.0.0.1
    port = $tls
    ssl = yes
  }
}
CONF
}

start() {
  local dir=$1 plain=$2 tls=$3
  [ "$(id -u)" -eq 0 ] || die "needs root (dovecot switches to the mail user)"
  [ ! -e "$dir/dovecot.pid" ] || die "already started in $dir"
  mkdir -p "$dir/tls" "$dir/pop3/run" "$dir/pop3/state"
  chmod 0755 "$dir" "$dir/tls" "$dir/pop3"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 30 \
    -subj /CN=localhost -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
    -keyout "$dir/tls/key.pem" -out "$dir/tls/cert.pem" 2>/dev/null
  chmod 0644 "$dir/tls/cert.pem" "$dir/tls/key.pem"
  : >"$dir/pop3/users"
  local entry user
  for entry in "${users[@]}"; do
    user=${entry%%:*}
    echo "$user:{PLAIN}${entry#*:}::::::" >>"$dir/pop3/users"
    mkdir -p "$dir/mail/$user/Maildir/new" "$dir/mail/$user/Maildir/cur" "$dir/mail/$user/Maildir/tmp"
  done
  chown -R $mail_uid:$mail_uid "$dir/mail"
  chmod 0644 "$dir/pop3/users"
  write_config "$dir" "$plain" "$tls"
  dovecot -c "$dir/pop3/dovecot.conf" </dev/null >>"$dir/pop3/dovecot.log" 2>&1 \
    || die "dovecot did not start: $(tail -n 5 "$dir/pop3/dovecot.log")"
  # The master may return before its pid file is written.
  local i
  for i in $(seq 60); do [ -s "$dir/pop3/run/master.pid" ] && break; sleep 0.05; done
  cp "$dir/pop3/run/master.pid" "$dir/dovecot.pid"
}

stop() {
  local dir=$1 pid children child i
  [ -e "$dir/dovecot.pid" ] || return 0
  pid=$(cat "$dir/dovecot.pid")
  if alive "$pid" && grep -q "$dir" "/proc/$pid/cmdline" 2>/dev/null; then
    children=$(children_of "$pid")
    kill -TERM "$pid"
    for i in $(seq 100); do alive "$pid" || break; sleep 0.05; done
    # Children hold the listening ports too, and a pop3 process whose client is still
    # connected outlives its master: the ports are free only once all of them are gone.
    for child in $children; do
      alive "$child" && kill -TERM "$child" 2>/dev/null || true
    done
    for child in $children; do
      for i in $(seq 60); do alive "$child" || break; sleep 0.05; done
      alive "$child" && kill -KILL "$child" 2>/dev/null || true
    done
  fi
  rm -f "$dir/dovecot.pid"
}

clear_mail() {
  local dir=$1
  find "$dir/mail" -path '*/Maildir/new/*' -type f -delete
  find "$dir/mail" -path '*/Maildir/cur/*' -type f -delete
}

case "${1:-}" in
  start) [ $# -eq 4 ] || die "usage: start DIR PLAIN_PORT TLS_PORT"; start "$2" "$3" "$4" ;;
  stop) [ $# -eq 2 ] || die "usage: stop DIR"; stop "$2" ;;
  clear) [ $# -eq 2 ] || die "usage: clear DIR"; clear_mail "$2" ;;
  *) die "usage: dovecot.sh start|stop|clear DIR ..." ;;
esac
