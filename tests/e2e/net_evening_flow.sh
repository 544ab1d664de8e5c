#!/usr/bin/env bash
# A net evening typed by keyboard against the real quillrun, as fast as an operator who types
# ahead: keys after a key that opens a dialog are sent at once, with no pause.
# Usage: net_evening_flow.sh <flow> <quillrun program> <shipped data folder>
# Run it under virtual_screen.sh as root (the failed check-in needs a read-only mount).
set -euo pipefail
flow=$1
program=$2
shipped=$3

# shellcheck source=flow_helpers.sh
source "$(dirname "$0")/flow_helpers.sh"

# Keys sent at once, as one burst.
burst() { await_keyboard; xdotool key --delay 0 "$@"; }
letters() { sed 's/./& /g' <<<"$1"; }
net=$home/nets/Evening
log=$net/net.mdb
master=$home/dbfiles/callmast.mdb
read_only=
trap 'if [[ -n $read_only ]]; then umount "$net" 2>/dev/null || true; fi
      kill "$quillrun" "$openbox" 2>/dev/null || true; rm -rf "$home"' EXIT

new_evening_net() {
  keys alt+n
  activate '^Choose directory'
  keys alt+c
  activate '^Add New Net'
  keys ctrl+a
  typed Evening
  keys Return
  activate '^NCS$'
  typed n0op
  keys Return
  wait_active '^Quillrun   Version'
}

# The call sign ncs.net names last.
last_net_control() {
  local records
  records=$(( ($(stat -c %s "$net/ncs.net") + 127) / 128 ))
  dd if="$net/ncs.net" bs=128 skip=$((records - 1)) count=1 2>/dev/null | head -c 12 | tr -d ' \0'
}
expect_net_control() {
  local got=
  for _ in $(seq 100); do
    got=$(last_net_control)
    [[ $got == "$1" ]] && return 0
    sleep 0.2
  done
  fail "ncs.net names $got last, expected $1"
}

start_quillrun
new_evening_net
case $flow in
evening_with_lock_and_failure)
  typed w1aw; keys Tab; typed hiram; keys Return
  expect_rows "$log" "SELECT callsign FROM net ORDER BY recno" "W1AW"
  # Locked, a call typed stays in the box; after unlock the next call replaces it.
  keys alt+l
  typed w1aw
  keys alt+n u
  typed kc1wx; keys Tab Return
  expect_rows "$log" "SELECT callsign FROM net ORDER BY recno" "W1AW
KC1WX"
  # Net control changed by F4 with the call and the next check-in typed at once.
  # shellcheck disable=SC2046
  burst F4 $(letters kc2ncs) Return $(letters k1abc) Tab $(letters kim) Return
  expect_net_control KC2NCS
  expect_rows "$log" "SELECT callsign, name FROM net ORDER BY recno" "W1AW|Hiram
KC1WX|
K1ABC|Kim"
  # The net folder turns read-only: the check-in fails, a box says so, nothing is stored.
  mount --bind "$net" "$net"
  read_only=1
  mount -o remount,ro,bind "$net"
  typed n1ql; keys Tab; typed quinn; keys Return
  activate '^Quillrun$'
  keys Return
  umount "$net"
  read_only=
  wait_active '^Quillrun   Version'
  typed ab1hn; keys Tab; typed al; keys Return
  expect_rows "$log" "SELECT callsign, name FROM net ORDER BY recno" "W1AW|Hiram
KC1WX|
K1ABC|Kim
AB1HN|Al"
  expect_rows "$master" "SELECT callsign FROM Callmast ORDER BY callsign" "AB1HN
K1ABC
KC1WX
W1AW"
  ;;
ics309_read_back)
  typed w1aw; keys Tab; typed hiram; keys Return
  # The report orders by the second; a change in the same second as the check-in is ambiguous.
  sleep 1.1
  # shellcheck disable=SC2046
  burst F4 $(letters kc2ncs) Return
  expect_net_control KC2NCS
  # K1ABC lists two radiograms for Boston in traffic row 1.
  typed k1abc; keys Tab; typed kim; keys Tab Tab Tab Tab Tab; typed 2; keys Tab; typed boston
  keys Return
  expect_rows "$log" "SELECT callsign FROM net ORDER BY recno" "W1AW
K1ABC"
  keys alt+r i
  activate '^Save ICS 309'
  keys Return
  report="$net/Evening ICS-309.html"
  for _ in $(seq 100); do [[ -s $report ]] && break; sleep 0.2; done
  [[ -s $report ]] || fail "no ICS 309 written"
  # Each row: time, from, from msg #, to, to msg #, message.
  rows=$(sed -n '/4\. Communications Log/,$p' "$report" | grep -o '<tr><td>.*</td></tr>' |
    sed -e 's#^<tr><td>##' -e 's#</td></tr>$##' -e 's#</td><td>#|#g')
  times=$(cut -d'|' -f1 <<<"$rows" | grep -v '^$')
  grep -qvx '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' <<<"$times" && fail "times not HH:MM:SS: $times"
  [[ $times == "$(sort <<<"$times")" ]] || fail "rows out of time order: $times"
  expected="N0OP||Net||Takes net control
W1AW||N0OP||Check-in: Hiram
KC2NCS||Net||Takes net control
K1ABC||KC2NCS||Check-in: Kim
K1ABC||KC2NCS||Traffic listed: 2 for BOSTON"
  got=$(cut -d'|' -f2- <<<"$rows")
  [[ $got == "$expected" ]] || fail "ICS 309 rows:
$got
expected:
$expected"
  grep -q 'Prepared by: ' "$report" || fail "no Prepared by line"
  ;;
*)
  fail "no flow named $flow"
  ;;
esac
echo "PASS: $flow"
