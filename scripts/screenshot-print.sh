#!/usr/bin/env bash
# Opens a card with text, shapes and background art in Quillet in a virtual X display
# with a printer of its own (a private CUPS scheduler), and as a user would: opens
# "Print Cards", switches two positions off and prints, previews and zooms, and
# exports a PDF, all with real input events. Saves the print dialog as
# docs/screenshot-print.png and the preview as docs/screenshot-preview.png.
# Usage: xvfb-run -a -s "-screen 0 1280x800x24" scripts/screenshot-print.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
export QUILLET_HOME=$work/home XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$QUILLET_HOME" "$XDG_RUNTIME_DIR" "$work/card" && chmod 700 "$XDG_RUNTIME_DIR"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  bash "$here/scripts/cups-test-server.sh" stop "$work/cups" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

eval "$(bash "$here/scripts/cups-test-server.sh" start "$work/cups")"
export CUPS_SERVER
bash "$here/scripts/cups-test-server.sh" add-queue "$work/cups" Office_Laser null
"$here/build/bench/print_bench" --write-card "$work/card" >/dev/null

"$here/build/src/quillet" "$work/card/bench.QLT" >"$work/quillet.log" 2>&1 &
pid=$!
sleep 5

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }
shot() {  # the window with its frame, as the screen shows it
  local id=$1 out=$2
  eval "$(xdotool getwindowgeometry --shell "$id")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
}
click_at() { xdotool mousemove --window "$1" "$2" "$3"; sleep 0.2; xdotool click "${4:-1}"; sleep 0.4; }
key() { xdotool windowfocus --sync "$1"; xdotool key "$2"; sleep 0.5; }

main=$(window "^Quillet")
# Without a printer found the program would say so at start: there is one here.
key "$main" alt+p                                  # "&Print"
dialog=$(window "^Print Cards")
sleep 0.5
# The sheet picture: positions 2 and 7 off (the picture sits below its heading).
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click_at "$dialog" $((12 + 10 + 67 + 30)) $((32 + 19 + 10))
click_at "$dialog" $((12 + 10 + 30)) $((32 + 19 + 3 * 38 + 10))
shot "$dialog" "$work/print.png"
key "$dialog" Return                               # "Ok": prints on the private queue
status=$(window "^Print Status")
sleep 2
key "$status" Return                               # the status window's OK

key "$main" alt+v                                  # "Pre&view"
status=$(window "^Preview Status")
sleep 2
key "$status" Return
preview=$(window "^Preview Page")
xdotool windowmove --sync "$preview" 200 10
xdotool windowsize --sync "$preview" 760 760
sleep 0.5
click_at "$preview" 380 300 1                      # a left click on the page zooms in, to 140 %
for _ in 1 2 3 4 5 6 7 8; do click_at "$preview" 380 300 3; done  # right clicks zoom out, to 60 %
sleep 0.5
shot "$preview" "$work/preview.png"
key "$preview" Escape

# File > Export PDF...: the file dialog proposes the card's name; type a path.
# From "&New" down past Open, Delete, Save, Save As, Print and Preview.
key "$main" alt+f
for _ in 1 2 3 4 5 6 7; do xdotool key Down; sleep 0.1; done
xdotool key Return; sleep 1.5
save=$(window "^Export PDF")
xdotool windowfocus --sync "$save"; xdotool key ctrl+a; xdotool type "$work/cards.pdf"; sleep 0.3
key "$save" Return
status=$(window "^Export Status")
sleep 2
key "$status" Return
[ -s "$work/cards.pdf" ] || { echo "the PDF was not written" >&2; exit 1; }

cp "$work/print.png" "$here/docs/screenshot-print.png"
cp "$work/preview.png" "$here/docs/screenshot-preview.png"
echo "wrote docs/screenshot-print.png and docs/screenshot-preview.png; exported $(pdfinfo "$work/cards.pdf" | grep Pages)"
