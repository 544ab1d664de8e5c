#!/usr/bin/env bash
# Runs one flow of quillrun's system-wide function keys under a window manager on a virtual
# screen: the keys are pressed while another program has the keyboard.
# Usage: hotkey_flow.sh <flow> <quillrun program> <key holder program>
# Run it under virtual_screen.sh; it starts openbox itself.
set -euo pipefail
flow=$1
program=$2
holder_program=$3

source "$(dirname "$0")/flow_helpers.sh"

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# Waits until the window with this title is gone from the screen.
gone() {
  for _ in $(seq 100); do
    visible "$1" || return 0
    sleep 0.2
  done
  fail "window '$1' is still shown"
}
# A small program of another client that takes the keyboard.
start_other_program() {
  xmessage -title 'Another Program' 'another program has the keyboard' &
  other=$!
  activate '^Another Program$'
}
# The key, pressed while the other program has the keyboard, opens the window; pressed there
# again, it takes the window away.
toggles_from_other_program() {
  local key=$1 title=$2
  activate '^Another Program$'
  keys "$key"
  window_named "$title" >/dev/null
  activate '^Another Program$'
  keys "$key"
  gone "$title"
}

case $flow in
weather_message_from_another_program)
  start_quillrun
  start_other_program
  toggles_from_other_program shift+F2 '^NWS Tactical Message$'
  # Shown again, the form is the one left hidden; Enter stores it as the first weather message.
  activate '^Another Program$'
  keys shift+F2
  activate '^NWS Tactical Message$'
  keys Return
  expect_rows "$home/dbfiles/Traffic.mdb" \
    "SELECT originmessagenumber, precedence, sent FROM trafficpassed" "W1|R|0"
  ;;
unsent_list_from_another_program)
  start_quillrun
  start_other_program
  toggles_from_other_program F6 '^List Traffic'
  ;;
key_held_by_another_client)
  "$holder_program" 7 >"$home/holder.out" &
  holder=$!
  for _ in $(seq 50); do grep -q held "$home/holder.out" && break; sleep 0.2; done
  grep -q held "$home/holder.out" || fail "the holder did not take F7"
  start_quillrun
  # Reported once in a box beside the panel, and the program goes on with every other key.
  for _ in $(seq 100); do
    [[ $(xdotool search --onlyvisible --name '^Traffic$' 2>/dev/null | wc -l) == 2 ]] && break
    sleep 0.2
  done
  [[ $(xdotool search --onlyvisible --name '^Traffic$' | wc -l) == 2 ]] || fail "no report shown"
  start_other_program
  toggles_from_other_program shift+F2 '^NWS Tactical Message$'
  kill -0 "$quillrun" 2>/dev/null || fail "quillrun ended"
  reports=$(grep -c 'Another program holds these keys' "$home/quillrun.log" || true)
  [[ $reports == 1 ]] || fail "the held key was reported $reports times"
  grep -q 'Another program holds these keys.*: F7$' "$home/quillrun.log" ||
    fail "the report does not name F7 alone: $(grep 'Another program' "$home/quillrun.log")"
  ;;
*)
  fail "no flow named $flow"
  ;;
esac
echo "PASS: $flow"
