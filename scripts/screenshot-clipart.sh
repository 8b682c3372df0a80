#!/usr/bin/env bash
# Starts Quillet for a new user in a virtual X display, places clip art from the starter
# art (a WMF and an EMF), a PCX and a TGA with the Clip Art tool and its browser, and saves
# the browser and the card as docs/screenshot-clipart-browser.png and
# docs/screenshot-clipart.png. Usage: xvfb-run -a -s "-screen 0 1280x800x24" scripts/screenshot-clipart.sh
set -euo pipefail
DRAG_PAUSE=1
source "$(dirname "$0")/screenshot_session.sh"
# Two pictures of the decoders' test set beside the starter art (which fills the folder
# on the first start only while it is empty, so these go in after it).
mkdir -p "$QUILLET_HOME/clipart"
cp "$here/tests/data/pictures/pcx_rgb24.pcx" "$QUILLET_HOME/clipart/photo.pcx"
cp "$here/tests/data/pictures/tga_rgba32_rle.tga" "$QUILLET_HOME/clipart/shade.tga"
# Places one picture: the Clip Art tool, a drag, then in the browser the file whose name
# starts with the typed letters, and Ok.
place() {
  m 280 38; xdotool click 1; sleep 0.3
  drag "$1" "$2" "$3" "$4"
  browser=$(xdotool search --onlyvisible --name "^Load Image File" | head -1)
  xdotool windowfocus --sync "$browser"
  xdotool type --delay 120 "$5"; sleep 0.8
  if [ "${6:-}" = shot ]; then
    import -window "$browser" "$work/browser.png"
    convert "$work/browser.png" "$here/docs/screenshot-clipart-browser.png"
  fi
  xdotool key Return; sleep 1
}
place 30 90 120 160 globe shot
place 140 90 230 150 gear
place 250 90 330 140 photo.p
place 30 180 130 230 shade
import -window root "$work/screen.png"
convert "$work/screen.png" -trim +repage "$here/docs/screenshot-clipart.png"
echo "wrote docs/screenshot-clipart.png and docs/screenshot-clipart-browser.png"
