#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# Usage: scripts/check_layers.sh [ROOT [FOLDER...]]   (folders default to src)
# Layers: platform <- document <- surface <- objects <- printing <- app;
# report, richtext and widgets stand beside, on platform only.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true
tops=("${@:-src}")

allowed() {
  case "$1" in
    platform) echo "platform" ;;
    report | richtext | widgets) echo "platform $1" ;;
    document) echo "platform document" ;;
    surface) echo "platform document report surface" ;;
    objects) echo "platform document report richtext widgets surface objects" ;;
    printing) echo "platform document report richtext widgets surface objects printing" ;;
    app) echo "platform document report richtext widgets surface objects printing app" ;;
    *) echo "" ;;
  esac
}

status=0
for top in "${tops[@]}"; do
  for dir in "$root/$top"/*/; do
    layer=$(basename "$dir")
    ok=$(allowed "$layer")
    [ -n "$ok" ] || continue
    while IFS= read -r hit; do
      file=${hit%%:*}
      inc=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$hit")
      case " $ok " in
        *" $inc "*) ;;
        *)
          echo "${file#"$root"/}: includes a header of layer '$inc' from layer '$layer'"
          status=1
          ;;
      esac
    done < <(grep -rHE '^\s*#\s*include "[a-z]+/' "$dir" --include='*.h' --include='*.cpp' | sed -E 's/^([^:]+):.*(#include "[^"]+").*/\1:\2/')
  done
done
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
