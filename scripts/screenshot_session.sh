# Sourced by the screenshot scripts: starts Quillet in the current X display with a
# program folder of its own, answers the no-printer message at start, and offers
# m X Y (move the pointer over the window) and drag X1 Y1 X2 Y2 (a drag with the
# left button, then a pause of DRAG_PAUSE seconds, 1 by default).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
export QUILLET_HOME=$work/home XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$QUILLET_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$here/build/src/quillet" >"$work/quillet.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 5
box=$(xdotool search --onlyvisible --name "^Information" | head -1 || true)
[ -n "$box" ] && { xdotool windowfocus --sync "$box"; xdotool key Return; sleep 0.8; }
win=$(xdotool search --onlyvisible --pid $pid | head -1)
m() { xdotool mousemove --window "$win" "$1" "$2"; }
drag() {
  m "$1" "$2"; xdotool mousedown 1; sleep 0.2
  m $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )); sleep 0.2
  m "$3" "$4"; sleep 0.2; xdotool mouseup 1; sleep "${DRAG_PAUSE:-1}"
}
