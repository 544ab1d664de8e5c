#!/usr/bin/env bash
# Runs a command on a virtual screen of its own. Xvfb picks the free display itself and says
# which once it is ready: flows started side by side never share a screen, which choosing by
# lock files first (as xvfb-run -a does) cannot promise.
# Usage: virtual_screen.sh <command> [arguments...]
set -euo pipefail
announced=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$announced" 2>"$announced.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$announced" "$announced.log"' EXIT
for _ in $(seq 150); do
  grep -qx '[0-9]\+' "$announced" && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start: $(cat "$announced.log")" >&2; exit 1; }
  sleep 0.1
done
grep -qx '[0-9]\+' "$announced" || { echo "Xvfb named no display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$announced")
"$@"
