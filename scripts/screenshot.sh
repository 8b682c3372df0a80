#!/usr/bin/env bash
# Starts Quillet in a virtual X display, draws a rectangle and an ellipse, selects
# and moves the rectangle with real input events, and saves what a person would
# see as docs/screenshot.png. Usage: xvfb-run -a -s "-screen 0 1280x800x24" scripts/screenshot.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
export QUILLET_HOME=$work/home XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$QUILLET_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$here/build/src/quillet" >"$work/quillet.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 5
# Without a printer the program says so at start: answer that box first.
box=$(xdotool search --onlyvisible --name "^Information" | head -1 || true)
[ -n "$box" ] && { xdotool windowfocus --sync "$box"; xdotool key Return; sleep 0.8; }
win=$(xdotool search --onlyvisible --pid $pid | head -1)
m() { xdotool mousemove --window "$win" "$1" "$2"; }
drag() { m "$1" "$2"; xdotool mousedown 1; sleep 0.2; m $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )); sleep 0.2; m "$3" "$4"; sleep 0.2; xdotool mouseup 1; sleep 0.5; }
m 152 38; xdotool click 1; sleep 0.3          # rectangle tool
drag 40 90 140 150
m 184 38; xdotool click 1; sleep 0.3          # ellipse tool
drag 180 100 300 200
m 90 120; xdotool click 1; sleep 0.4          # select the rectangle ...
drag 90 120 130 140                           # ... and move it
import -window root "$work/screen.png"
convert "$work/screen.png" -trim +repage "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png"
