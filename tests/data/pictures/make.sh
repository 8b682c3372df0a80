#!/bin/sh
# Recreates the picture fixtures of picture_decoders_test.cpp with ImageMagick (convert)
# and netpbm (ppmtopcx, for the 1-, 2- and 4-bit PCX variants that ImageMagick does not
# write). Every picture is written from a PNG made here, reduced first (palette, grey,
# bilevel) so that writing it loses nothing; the test compares our decoding with Qt's
# reading of that PNG. ImageMagick's 16-bit TGA writer keeps 5 bits a channel, so that
# file is compared with the PNG ImageMagick reads back from it.
set -eu
cd "$(dirname "$0")"
rm -f ./*.tga ./*.pcx ./*.png ./*.jpg ./*.gif ./*.ico ./*.dib ./*.rle

# An odd width (row padding) and a picture that differs in every row and column.
convert -size 23x11 gradient:red-blue \( -size 11x23 gradient:yellow-black -rotate 90 \) \
  -compose multiply -composite -depth 8 -strip photo.png
# Long flat runs, so run-length writers make runs that cross rows and planes.
convert -size 70x9 xc:white -fill red -draw 'rectangle 3,2 60,6' -fill blue -draw 'rectangle 10,0 12,8' \
  -depth 8 -strip flat.png
convert photo.png -colors 200 -depth 8 -strip pal256.png
# Pictures of exactly 4, 8 and 16 colours, so ppmtopcx picks 2, 3 and 4 planes.
for n in 4 8 16; do
  python3 -c "
import sys
n = $n
c = [(i * 53 % 256, i * 97 % 256, 255 - i * 16) for i in range(n)]
w, h = 23, 11
px = b''.join(bytes(c[(x * 7 + y * 3 + x * y) % n]) for y in range(h) for x in range(w))
sys.stdout.buffer.write(b'P6 %d %d 255\\n' % (w, h) + px)" > colours$n.ppm
done
convert colours16.ppm -depth 8 -strip pal16.png
convert colours8.ppm -depth 8 -strip pal8c.png
convert colours4.ppm -depth 8 -strip pal4.png
convert photo.png -monochrome -depth 8 -strip mono.png
convert photo.png -colorspace gray -depth 8 -strip grey.png
convert photo.png -alpha set -channel A -fx 'i/w' +channel -depth 8 -strip alpha.png

# TGA: true colour, colour-mapped and grey; plain and run-length; both origins.
# ImageMagick 6 writes the rows in the order it holds them and marks them as starting
# from the bottom, so the bottom-up files are written from the flipped picture (netpbm's
# tgatoppm reads them back as the original).
convert photo.png -flip -type truecolor tga_rgb24.tga
convert photo.png -flip -type truecolor -compress RLE tga_rgb24_rle.tga
convert photo.png -type truecolor -orient TopLeft tga_rgb24_top.tga
convert flat.png -type truecolor -compress RLE -orient TopLeft tga_flat_rle_top.tga
convert alpha.png -flip -type truecoloralpha tga_rgba32.tga
convert alpha.png -flip -type truecoloralpha -compress RLE tga_rgba32_rle.tga
convert photo.png -flip -type truecolor -depth 5 tga_rgb16.tga
convert tga_rgb16.tga -flip -depth 8 -strip tga_rgb16.png
convert pal256.png -flip -type palette tga_pal8.tga
convert pal256.png -flip -type palette -compress RLE tga_pal8_rle.tga
convert grey.png -flip -type grayscale tga_grey8.tga
convert grey.png -flip -type grayscale -compress RLE tga_grey8_rle.tga

# PCX: 8-bit with the palette at the end, 24- and 32-bit planar, and the small palettes.
convert pal256.png -type palette pcx_pal8.pcx
convert photo.png -type truecolor pcx_rgb24.pcx
convert flat.png -type truecolor pcx_flat_rgb24.pcx
convert alpha.png -type truecoloralpha pcx_rgba32.pcx
convert mono.png mono.ppm && ppmtopcx mono.ppm > pcx_mono.pcx 2>/dev/null
convert pal4.png pal4.ppm && ppmtopcx -packed pal4.ppm > pcx_2bit.pcx 2>/dev/null
ppmtopcx pal4.ppm > pcx_2planes.pcx 2>/dev/null
convert pal8c.png pal8c.ppm && ppmtopcx pal8c.ppm > pcx_3planes.pcx 2>/dev/null
convert pal16.png pal16.ppm && ppmtopcx -packed pal16.ppm > pcx_4bit.pcx 2>/dev/null
ppmtopcx pal16.ppm > pcx_4planes.pcx 2>/dev/null
rm -f ./*.ppm

# The formats Qt reads for us, and the bitmap variants named by extension.
convert pal256.png gif_pal.gif
convert photo.png -quality 95 jpeg_photo.jpg
cp jpeg_photo.jpg jpeg_photo.jif
convert photo.png -type truecolor BMP3:dib_file.dib
tail -c +15 dib_file.dib > dib_bare.dib
convert pal256.png -type palette -compress RLE BMP3:rle8.rle
convert alpha.png -define icon:auto-resize=16 icon16.ico
