#!/bin/sh
# Recreates the metafile fixtures of metafile_player_test.cpp with Inkscape (which writes
# WMF and EMF) and the reference pictures they are compared with: ImageMagick's rendering
# of the WMF (through libwmf) and Inkscape's rendering of the EMF, both at the picture's
# own size of 192 x 128 pixels.
set -eu
cd "$(dirname "$0")"
inkscape shapes.svg --export-type=wmf --export-filename=shapes.wmf 2>/dev/null
inkscape shapes.svg --export-type=emf --export-filename=shapes.emf 2>/dev/null
# The same metafile without its placeable header.
tail -c +23 shapes.wmf > shapes_plain.wmf
convert -density 96 shapes.wmf -resize '192x128!' -background white -flatten -depth 8 -strip shapes_wmf_reference.png
inkscape shapes.emf --export-type=png --export-width=192 --export-height=128 --export-background=white \
  --export-filename=shapes_emf_reference.png 2>/dev/null
