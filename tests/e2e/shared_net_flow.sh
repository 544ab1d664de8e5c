#!/usr/bin/env bash
# Two quillrun positions on one shared net, on one virtual screen, against a private PostgreSQL
# server: a check-in typed at either reaches the other's log, one typed while the server is
# away is refused, stays typed, and is stored once the server is back, and a remote check-in
# over UDP at one position reaches the other.
# Usage: shared_net_flow.sh <quillrun program> <shipped data folder>
# Run it under virtual_screen.sh.
set -euo pipefail
program=$1
shipped=$2

# shellcheck source=flow_helpers.sh
source "$(dirname "$0")/flow_helpers.sh"

# The private server: its own folder, a Unix socket there, no TCP port; run as nobody, since
# the server refuses root.
server_home=$(mktemp -d)
server_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
second_home=$(mktemp -d)
second=
as_server() {
  if [[ $(id -u) == 0 ]]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}
server() {
  as_server "$server_bin/pg_ctl" -D "$server_home/data" -l "$server_home/log" -w -m fast \
    -o "-k $server_home -p 5432 -c listen_addresses='' -c fsync=off" "$1" >/dev/null
}
trap 'kill "$quillrun" "$openbox" $second 2>/dev/null || true
      server stop 2>/dev/null || true
      rm -rf "$home" "$second_home" "$server_home"' EXIT
[[ $(id -u) == 0 ]] && chown nobody:nogroup "$server_home"
as_server "$server_bin/initdb" -D "$server_home/data" -U postgres -A trust --no-sync -E UTF8 \
  >/dev/null || fail "initdb failed"
server start || fail "the private server did not start: $(tail -n 5 "$server_home/log")"
on_server() { psql -h "$server_home" -p 5432 -U postgres -d postgres -Atc "$1"; }
expect_on_server() {
  local got=
  for _ in $(seq 100); do
    got=$(on_server "$1" 2>/dev/null || true)
    [[ $got == "$2" ]] && return 0
    sleep 0.2
  done
  fail "the server gave '$got' for $1, expected '$2'"
}

for folder in "$home" "$second_home"; do
  cat >"$folder/netserver.ini" <<INI
[NetServer]
host=$server_home
port=5432
database=postgres
user=postgres
sslmode=disable
INI
done

# Each position listens for remote check-ins on a port of its own, free when the flow starts,
# from its own settings: the flow needs no particular port free.
free_udp_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    grep -qi ":$(printf '%04X' "$port") " /proc/net/udp /proc/net/udp6 2>/dev/null || {
      echo "$port"
      return
    }
  done
}
first_port=$(free_udp_port)
second_port=$(free_udp_port)
while [[ $second_port == "$first_port" ]]; do second_port=$(free_udp_port); done
for position in "$home:$first_port" "$second_home:$second_port"; do
  mkdir -p "${position%:*}/config/quillrun"
  printf '[RemoteCheckIn]\nListenPort=%s\n' "${position#*:}" \
    >"${position%:*}/config/quillrun/quillrun.conf"
done
export XDG_CONFIG_HOME=$home/config

# The window of one position (by its process) with this title, brought to the keyboard.
activate_at() {
  local pid=$1 title=$2 window=
  for _ in $(seq 150); do
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n 1 ||
      true)
    [[ -n $window ]] && break
    sleep 0.2
  done
  [[ -n $window ]] || fail "no window '$title' of process $pid"
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]] && { typing_into=$window; return 0; }
    sleep 0.2
  done
  fail "window '$title' of process $pid never became active"
}
check_in() { typed "$1"; keys Tab; typed "$2"; keys Return; }
# The check-ins of a position's own copy of the net, in order.
copy_of() { echo "$1"/sharednets/*/Drill/net.mdb; }

# The first position makes the net on the server and logs a check-in.
start_quillrun
keys alt+n
activate '^Choose directory'
keys alt+s
activate '^Nets on the Net Server'
keys alt+n
typed Drill
keys Return
activate '^NCS$'
typed n0op
keys Return
activate_at "$quillrun" '^Quillrun   Version'
check_in w1aw hiram
expect_on_server "SELECT string_agg(callsign, ',' ORDER BY recno) FROM net" "W1AW"

# The second position opens it from the server's list and logs its own.
QUILLRUN_HOME=$second_home XDG_CONFIG_HOME=$second_home/config "$program" \
  >"$second_home/quillrun.log" 2>&1 &
second=$!
activate_at "$second" '^Major Changes'
keys alt+F4
activate_at "$second" '^Quillrun V:'
keys alt+n
activate_at "$second" '^Choose directory'
keys alt+s
activate_at "$second" '^Nets on the Net Server'
keys alt+o
activate_at "$second" '^Quillrun   Version'
expect_rows "$(copy_of "$second_home")" "SELECT callsign FROM net ORDER BY recno" "W1AW"
check_in k1abc kim
expect_rows "$(copy_of "$home")" "SELECT callsign, name FROM net ORDER BY recno" "W1AW|Hiram
K1ABC|Kim"

# Typed at the first while the server is away: refused, kept in the entry row, and stored by
# Add Record once the server is back. Nothing acknowledged is lost.
server stop
activate_at "$quillrun" '^Quillrun   Version'
check_in kc1wx kay
activate_at "$quillrun" '^Quillrun$'
keys Return
server start
activate_at "$quillrun" '^Quillrun   Version'
for _ in $(seq 50); do
  on_server "SELECT 1" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2 # the position notices the server is back on its next heartbeat
keys Return
expect_on_server "SELECT string_agg(callsign || ':' || entered_by_machine, ',' ORDER BY recno) \
FROM net" "W1AW:$(hostname),K1ABC:$(hostname),KC1WX:$(hostname)"
expect_rows "$(copy_of "$second_home")" "SELECT callsign FROM net ORDER BY recno" "W1AW
K1ABC
KC1WX"

# A remote check-in arriving at the second position is stored on the server and reaches the
# first position's copy.
printf 'acsN3UDP,' | socat - "UDP-SENDTO:127.0.0.1:$second_port"
expect_on_server "SELECT string_agg(callsign, ',' ORDER BY recno) FROM net" "W1AW,K1ABC,KC1WX,N3UDP"
expect_rows "$(copy_of "$home")" "SELECT callsign FROM net ORDER BY recno" "W1AW
K1ABC
KC1WX
N3UDP"
