#!/usr/bin/env bash
# Runs one operator flow against the real quillrun under a window manager on a virtual screen,
# driven by keys as an operator drives it, and checks what it stored.
# Usage: keyboard_flow.sh <flow> <quillrun program> <shipped data folder>
# Run it under virtual_screen.sh; it starts openbox itself.
set -euo pipefail
flow=$1
program=$2
shipped=$3

# shellcheck source=flow_helpers.sh
source "$(dirname "$0")/flow_helpers.sh"

# The net folder the reopen flows open: made from the shipped templates with one check-in.
make_net() {
  mkdir -p "$home/nets/Tuesday"
  cp "$shipped/dbfiles/blank.net" "$home/nets/Tuesday/net.mdb"
  cp "$shipped/dbfiles/nettrfc.mdb" "$home/nets/Tuesday/nettrfc.mdb"
  chmod u+w "$home/nets/Tuesday/"*
  query "$home/nets/Tuesday/net.mdb" "INSERT INTO net (callsign, name) VALUES ('W1AW', 'Hiram')"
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
