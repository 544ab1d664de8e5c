#!/usr/bin/env bash
# A radiogram typed into the real quillrun by keyboard alone, as a new operator would: F2 from the
# launcher, the fields with Page Down, Enter, Space and Tab, then Save; then the list of unsent
# traffic opened from the launcher's Tools menu.
# Usage: traffic_keyboard_flow.sh <quillrun program> <shipped data folder>
# Run it under virtual_screen.sh; it starts openbox itself.
set -euo pipefail
program=$1
shipped=$2

# shellcheck source=flow_helpers.sh
source "$(dirname "$0")/flow_helpers.sh"

master_station W1AW Hiram
master_station K1ABC Kim
start_quillrun

keys F2
activate '^Traffic Entry Direct / Not From Net$'
# Station Sending: w1, Page Down to the master list, Enter takes W1AW and moves to Message#.
typed w1
keys Next Return
# The offered number, then the precedence list (Routine), then the handling list: G is HXG.
keys space Return
typed g
typed k1abc
keys space Tab
typed 'keene, nh'
keys Tab Tab Tab
typed 'John Smith'
keys Tab Tab
typed Boston
keys Tab
typed MA
keys Tab
typed 02101
keys Tab Tab
typed 'arrive monday x love'
keys Tab alt+s

expect_rows "$home/dbfiles/Traffic.mdb" \
  "SELECT sendingstation, precedence, handling, originsation, originplace, toname, tocity, tostate, tozip, messagetext, sent FROM trafficpassed" \
  "W1AW|Routine|HXG|K1ABC|Keene, NH|John Smith|Boston|MA|02101|arrive monday x love|0"
expect_rows "$home/dbfiles/Traffic.mdb" "SELECT count(*) FROM notsent" "1"

activate '^Quillrun V:'
keys alt+t l
window_named '^List Traffic -  Double Click' >/dev/null
echo "PASS: traffic keyboard flow"
