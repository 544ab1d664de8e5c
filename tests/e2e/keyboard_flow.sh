#!/usr/bin/env bash
# Runs one operator flow against the real quillrun under a window manager on a virtual screen,
# driven by keys as an operator drives it, and checks what it stored.
# Usage: keyboard_flow.sh <flow> <quillrun program> <shipped data folder>
# Run it under xvfb-run; it starts openbox itself.
set -euo pipefail
flow=$1
program=$2
shipped=$3

home=$(mktemp -d)
trap 'kill "$quillrun" "$openbox" 2>/dev/null || true; rm -rf "$home"' EXIT
export QUILLRUN_HOME=$home
export QUILLRUN_MSGNUM_FILE=$home/msgnum.ini
export QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
query() { sqlite3 -separator '|' "$1" "$2"; }
# Waits until the query gives the expected text, for at most 20 seconds.
expect_rows() {
  local database=$1 sql=$2 expected=$3 got=
  for _ in $(seq 100); do
    got=$(query "$database" "$sql" 2>/dev/null || true)
    [[ $got == "$expected" ]] && return 0
    sleep 0.2
  done
  fail "$sql gave '$got', expected '$expected'"
}
# The window with this title, once it is shown (windows come and go while it is searched).
window_named() {
  local window=
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && { echo "$window"; return 0; }
    sleep 0.2
  done
  fail "no window '$1'"
}
# Waits until the window with this title has the keyboard.
activate() {
  local window
  window=$(window_named "$1")
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]] && return 0
    sleep 0.2
  done
  fail "window '$1' never became active"
}
wait_active() {
  local window
  window=$(window_named "$1")
  for _ in $(seq 100); do
    [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]] && return 0
    sleep 0.2
  done
  fail "window '$1' did not take the keyboard by itself"
}
keys() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 60 "$1"; }
launcher_visible() { xdotool search --onlyvisible --name '^Quillrun V:' >/dev/null; }

# The net folder the reopen flows open: made from the shipped templates with one check-in.
make_net() {
  mkdir -p "$home/nets/Tuesday"
  cp "$shipped/dbfiles/blank.net" "$home/nets/Tuesday/net.mdb"
  cp "$shipped/dbfiles/nettrfc.mdb" "$home/nets/Tuesday/nettrfc.mdb"
  chmod u+w "$home/nets/Tuesday/"*
  query "$home/nets/Tuesday/net.mdb" "INSERT INTO net (callsign, name) VALUES ('W1AW', 'Hiram')"
}
master_station() {
  mkdir -p "$home/dbfiles"
  [[ -f $home/dbfiles/callmast.mdb ]] || cp "$shipped/dbfiles/callmast.mdb" "$home/dbfiles/"
  chmod u+w "$home/dbfiles/callmast.mdb"
  query "$home/dbfiles/callmast.mdb" "INSERT INTO Callmast (callsign, fname) VALUES ('$1', '$2')"
}

start_quillrun() {
  openbox >/dev/null 2>&1 &
  openbox=$!
  "$program" >"$home/quillrun.log" 2>&1 &
  quillrun=$!
  window_named '^Quillrun V:' >/dev/null
  # The first start of a version shows its release notes; close them with the window manager.
  activate '^Major Changes'
  keys alt+F4
  activate '^Quillrun V:'
}

new_net_until_net_control() {
  keys alt+n
  activate '^Choose directory'
  keys alt+c
  activate '^Add New Net'
  keys ctrl+a
  typed "$1"
  keys Return
  activate '^NCS$'
}

open_net() {
  keys alt+o
  activate '^Open Net'
  keys ctrl+a
  typed "$home/nets/Tuesday/net.mdb"
  keys Return
  wait_active '^Quillrun   Version'
}

start_quillrun
case $flow in
new_net_check_ins)
  new_net_until_net_control Drill
  typed n0op
  keys Return
  wait_active '^Quillrun   Version'
  typed w1aw; keys Tab; typed hiram; keys Tab; typed newington; keys Tab; typed ct; keys Return
  typed k1abc; keys Tab; typed kim; keys Return
  expect_rows "$home/nets/Drill/net.mdb" "SELECT callsign, name, location, state FROM net ORDER BY recno" \
    "W1AW|Hiram|Newington|CT
K1ABC|Kim||"
  expect_rows "$home/dbfiles/callmast.mdb" "SELECT callsign, fname FROM Callmast ORDER BY callsign" \
    "K1ABC|Kim
W1AW|Hiram"
  ;;
reopen_and_type)
  make_net
  open_net
  typed zz9zz; keys Tab; typed zed; keys Return
  expect_rows "$home/nets/Tuesday/net.mdb" "SELECT callsign, name FROM net ORDER BY recno" \
    "W1AW|Hiram
ZZ9ZZ|Zed"
  ;;
corrected_name_survives_window_switch)
  make_net
  master_station K1ABC Ann
  open_net
  typed k1abc; keys Tab; typed annette
  activate '^Traffic Held$'
  activate '^Quillrun   Version'
  keys Return
  expect_rows "$home/nets/Tuesday/net.mdb" "SELECT callsign, name FROM net ORDER BY recno" \
    "W1AW|Hiram
K1ABC|Annette"
  ;;
escape_in_net_control_dialog)
  new_net_until_net_control Drill
  keys Escape
  for _ in $(seq 50); do launcher_visible && break; sleep 0.2; done
  launcher_visible || fail "the launcher did not come back"
  kill -0 "$quillrun" 2>/dev/null || fail "quillrun ended"
  ;;
empty_traffic_row)
  make_net
  open_net
  # Through name, location, state, options and precedence into the count box, which offers 1.
  typed k1abc; keys Tab Tab Tab Tab Tab Tab Return
  expect_rows "$home/nets/Tuesday/net.mdb" "SELECT callsign FROM net ORDER BY recno" \
    "W1AW
K1ABC"
  expect_rows "$home/nets/Tuesday/nettrfc.mdb" "SELECT count(*) FROM query1" "0"
  ;;
hinted_check_in_then_deletion)
  make_net
  open_net
  typed k1abc; keys Tab; typed kim; keys Return
  # W1AW is in the log already: the entry row says so, and Enter still logs it again.
  typed w1aw; keys Return
  expect_rows "$home/nets/Tuesday/net.mdb" "SELECT callsign, name FROM net ORDER BY recno" \
    "W1AW|Hiram
K1ABC|Kim
W1AW|"
  # Find the mistaken check-in; Esc leaves the keyboard on it in the log, and Delete asks.
  keys ctrl+f; typed k1abc; keys Escape Delete
  activate '^Delete Check-in$'
  keys y
  expect_rows "$home/nets/Tuesday/net.mdb" "SELECT callsign FROM net ORDER BY recno" \
    "W1AW
W1AW"
  grep -q 'callsign="K1ABC" name="Kim"' "$home/nets/Tuesday/deleted.log" ||
    fail "deleted.log does not list K1ABC"
  ;;
*)
  fail "no flow named $flow"
  ;;
esac
echo "PASS: $flow"
