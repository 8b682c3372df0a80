#!/bin/sh
# Recreates the bitmap fixtures of bmp_decoder_test.cpp with ImageMagick. Each bitmap is
# written from a PNG made here, and the test compares our decoding with Qt's reading of
# that PNG; the PNGs are reduced first (palette, bilevel) so that writing the bitmap loses
# nothing. ImageMagick's 16-bit writer truncates channels to 5 and 6 bits, so those
# bitmaps are compared with the PNG ImageMagick reads back from them instead (it widens
# 5-bit values by repeating bits, one off from rounding at most).
set -eu
cd "$(dirname "$0")"
rm -f ./*.bmp ./*.png

# An odd width (row padding) and a picture that differs in every row and column.
convert -size 23x11 gradient:red-blue \( -size 11x23 gradient:yellow-black -rotate 90 \) \
  -compose multiply -composite -depth 8 -strip photo.png
# Flat areas and long runs, so the RLE writer uses encoded as well as absolute runs.
convert -size 300x9 xc:white -fill red -draw 'rectangle 3,2 280,6' -fill blue -draw 'rectangle 10,0 12,8' \
  \( -size 300x9 gradient:black-green \) -compose lighten -composite -depth 8 -strip shapes.png
convert photo.png -colors 200 -depth 8 -strip pal256.png
convert photo.png -colors 16 -depth 8 -strip pal16.png
convert photo.png -monochrome -depth 8 -strip mono.png
convert shapes.png -colors 60 -depth 8 -strip shapes256.png
convert photo.png -alpha set -channel A -fx 'i/w' +channel -depth 8 -strip alpha.png

convert photo.png -type truecolor BMP3:rgb24.bmp
convert photo.png -type truecolor BMP2:core24.bmp
convert photo.png -type truecolor BMP:v5_24.bmp
convert pal256.png -type palette -compress none BMP3:pal8.bmp
convert pal256.png -type palette -compress none BMP2:core8.bmp
convert pal256.png -type palette -compress RLE BMP3:rle8.bmp
convert shapes256.png -type palette -compress RLE BMP3:rle8_runs.bmp
convert pal16.png -type palette -compress none BMP3:pal4.bmp
convert mono.png -monochrome BMP3:mono.bmp
convert photo.png -type truecolor -define bmp:subtype=RGB555 BMP:rgb555.bmp
convert photo.png -type truecolor -define bmp:subtype=RGB565 BMP:rgb565.bmp
convert rgb555.bmp -depth 8 -strip rgb555.png
convert rgb565.bmp -depth 8 -strip rgb565.png
convert alpha.png -type truecoloralpha -define bmp:subtype=ARGB8888 BMP:argb32.bmp
