#!/usr/bin/env bash
# Remakes the RTF fixtures with LibreOffice (libreoffice-writer-nogui): each .fodt
# becomes the .rtf that LibreOffice writes for it, and that .rtf becomes the .txt
# that LibreOffice reads out of it (the text the reader must find).
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for source in *.fodt; do
  name=${source%.fodt}
  soffice -env:UserInstallation=file://$out/profile --headless --convert-to rtf --outdir "$out" "$source" >/dev/null
  soffice -env:UserInstallation=file://$out/profile --headless --convert-to "txt:Text (encoded):UTF8" \
    --outdir "$out" "$out/$name.rtf" >/dev/null
  mv "$out/$name.rtf" "$out/$name.txt" .
done
