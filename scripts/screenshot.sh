#!/usr/bin/env bash
# Starts Quillet in a virtual X display, draws a rectangle and an ellipse, selects
# and moves the rectangle with real input events, and saves what a person would
# see as docs/screenshot.png. Usage: xvfb-run -a -s "-screen 0 1280x800x24" scripts/screenshot.sh
set -euo pipefail
DRAG_PAUSE=0.5
source "$(dirname "$0")/screenshot_session.sh"
m 152 38; xdotool click 1; sleep 0.3          # rectangle tool
drag 40 90 140 150
m 184 38; xdotool click 1; sleep 0.3          # ellipse tool
drag 180 100 300 200
m 90 120; xdotool click 1; sleep 0.4          # select the rectangle ...
drag 90 120 130 140                           # ... and move it
import -window root "$work/screen.png"
convert "$work/screen.png" -trim +repage "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png"
