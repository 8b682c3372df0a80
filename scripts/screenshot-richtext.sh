#!/usr/bin/env bash
# Starts Quillet in a virtual X display, places a rich-text box and types two lines
# through the Rich Text Editor with real input events (bold, 16 points, centred;
# a second font in dark red), and saves the card as docs/screenshot-richtext.png.
# Usage: xvfb-run -a -s "-screen 0 1280x800x24" scripts/screenshot-richtext.sh
set -euo pipefail
DRAG_PAUSE=1.5
source "$(dirname "$0")/screenshot_session.sh"
at() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
m 344 38; xdotool click 1; sleep 0.3
drag 30 80 300 160
at 600 360
xdotool type --delay 40 "Quillet Cards"; xdotool key shift+Home; sleep 0.3
at 610 233                                   # bold
at 475 233; xdotool key ctrl+a; xdotool type "16"; xdotool key Return; sleep 0.3
at 849 233                                   # centre
at 700 360; xdotool key ctrl+End Return; sleep 0.2
xdotool type --delay 40 "Design and print"; xdotool key shift+Home; sleep 0.3
at 350 233; xdotool key ctrl+a; xdotool type --delay 20 "Liberation Serif"; xdotool key Return; sleep 0.5
at 849 233
at 536 233; sleep 1                          # colour: dark red, OK
at 445 199; at 783 538
at 825 559; sleep 1                          # Ok
m 10 300; sleep 0.5
import -window root "$work/screen.png"
convert "$work/screen.png" -trim +repage "$here/docs/screenshot-richtext.png"
echo "wrote docs/screenshot-richtext.png"
