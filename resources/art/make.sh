#!/bin/sh
# Draws the starter art that Quillet copies into an empty "clipart", "bg" and "bmbrush"
# folder on its first start. Clip art and backgrounds are drawn in src/*.svg; Inkscape
# writes them as metafiles (WMF, EMF) or as pictures that ImageMagick turns into
# bitmaps; the eight textures are tileable patterns made by ImageMagick alone.
# Usage: resources/art/make.sh (needs inkscape and convert); the results are kept in
# the repository.
set -eu
cd "$(dirname "$0")"
rm -rf clipart bg bmbrush
mkdir -p clipart bg bmbrush
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

metafile() {  # source, target
  inkscape "src/$1.svg" --export-type="${2##*.}" --export-filename="$2" 2>/dev/null
}
bitmap() {  # source, target
  inkscape "src/$1.svg" --export-type=png --export-background=white --export-filename="$tmp/$1.png" 2>/dev/null
  convert "$tmp/$1.png" -background white -flatten -type truecolor BMP3:"$2"
}

for name in phone envelope globe arrow_right arrows_circle border_classic; do metafile "$name" "clipart/$name.wmf"; done
for name in gear building pen; do metafile "$name" "clipart/$name.emf"; done
for name in star lightbulb chart; do bitmap "$name" "clipart/$name.bmp"; done

for name in bg_wave bg_corner bg_band; do metafile "$name" "bg/$name.wmf"; done
for name in bg_stripes bg_dots bg_frame; do bitmap "$name" "bg/$name.bmp"; done

# Textures, 64 x 64 and seamless when tiled.
texture() {  # name, then the ImageMagick picture and colouring
  out=$1
  shift
  convert -size 64x64 "$@" -type truecolor BMP3:"bmbrush/$out.bmp"
}
texture bricks pattern:BRICKS +level-colors '#8f3f2b,#d9a38f'
texture hexagons pattern:HEXAGONS +level-colors '#1c3f6e,#99c1f1'
texture checker pattern:CHECKERBOARD +level-colors '#9a9996,#f6f5f4'
texture crosshatch pattern:CROSSHATCH45 +level-colors '#26a269,#e8f8ec'
texture circles pattern:CIRCLES +level-colors '#865e3c,#f3e6d8'
texture weave pattern:HS_DIAGCROSS +level-colors '#613583,#e9ddf2'
texture marble -seed 11 xc: +noise Random -virtual-pixel tile -blur 0x3 -colorspace gray -auto-level +level-colors '#77767b,#ffffff'
texture parchment -seed 5 xc: +noise Random -virtual-pixel tile -blur 0x6 -colorspace gray -auto-level +level-colors '#cdab8f,#fdf6e3'
