#!/usr/bin/env bash
# Places the text objects as a user does, under a virtual X display of 1280x800
# (no window manager, so windows sit where Quillet centres them): a label with a
# name from the personal information, a label with a shadow turned by 90 degrees,
# a symbol and a word-wrapped paragraph. Saves docs/screenshot-text.png.
# Usage: xvfb-run -a -s "-screen 0 1280x800x24" scripts/screenshot-text.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
export QUILLET_HOME=$work/home
mkdir -p $QUILLET_HOME
printf '[Personal]\r\nName=Jane Doe\r\nCompany=Quillet Paper Works\r\nTitle=Designer\r\nPhone1=555-0100\r\n' > $QUILLET_HOME/QLT.INI
export XDG_RUNTIME_DIR=$work/xdg; mkdir -p $XDG_RUNTIME_DIR; chmod 700 $XDG_RUNTIME_DIR
"$here/build/src/quillet" > "$work/quillet.log" 2>&1 &
PID=$!
trap 'kill $PID 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 5
# Without a printer the program says so at start: answer that box first.
BOX=$(xdotool search --onlyvisible --name "^Information" | head -1 || true)
[ -n "$BOX" ] && { xdotool windowfocus --sync "$BOX"; xdotool key Return; sleep 0.8; }
WID=$(xdotool search --onlyvisible --pid $PID | head -1)
m() { xdotool mousemove --window $WID $1 $2; }
drag() { m $1 $2; xdotool mousedown 1; sleep 0.2; m $(( ($1+$3)/2 )) $(( ($2+$4)/2 )); sleep 0.2; m $3 $4; sleep 0.2; xdotool mouseup 1; sleep 1; }
# a label with the name from the personal information
m 52 38; xdotool click 1; sleep 0.3
drag 20 75 150 95
xdotool key Tab; sleep 0.2; xdotool key Down; sleep 0.3; xdotool key Return; sleep 0.8
# a second label, typed
m 52 38; xdotool click 1; sleep 0.3
drag 250 80 320 100
xdotool type --delay 50 "EST. 2026"; sleep 0.2; xdotool key Return; sleep 0.8
m 270 90; xdotool click 3; sleep 0.8
xdotool mousemove_relative 57 282; sleep 0.3; xdotool click 1; sleep 1
# the 3-D effects dialog: shadow depth 2, then Ok
xdotool mousemove 774 313 click 1; sleep 0.5; xdotool key Down Down; sleep 0.2; xdotool key Return; sleep 0.3
xdotool mousemove 580 503 click 1; sleep 0.8
# rotate it by 90 degrees
m 270 90; xdotool click 3; sleep 0.8
xdotool mousemove_relative 57 418; sleep 0.6; xdotool mousemove_relative 190 0; sleep 0.3; xdotool mousemove_relative 0 22; sleep 0.4; xdotool click 1; sleep 0.8
# a symbol
m 118 38; xdotool click 1; sleep 0.3
drag 60 130 90 160
xdotool mousemove 456 255 click 1; sleep 0.3; xdotool mousemove 658 548 click 1; sleep 0.8
# a wrapped paragraph
m 85 38; xdotool click 1; sleep 0.3
drag 120 150 300 190
xdotool type --delay 30 "Hand-made cards and stationery, printed on the paper you choose."; sleep 0.3
xdotool mousemove 604 497 click 1; sleep 0.8
m 150 160; xdotool click 3; sleep 0.8
xdotool mousemove_relative 61 304; sleep 0.3; xdotool click 1; sleep 0.8
m 500 350; xdotool click 1; sleep 0.8
import -window root "$work/screen.png"
convert "$work/screen.png" -crop 674x483+329+158 +repage "$here/docs/screenshot-text.png"
echo "wrote docs/screenshot-text.png"
