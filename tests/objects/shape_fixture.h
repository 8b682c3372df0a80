#pragma once
// Helpers for the shape and line tests: painting an object onto an image and
// printing onto a 600 dpi page image.
#include <QImage>
#include <functional>

#include "platform/canvas.h"
#include "print_page.h"
#include "surface/graphic_control.h"

constexpr QRgb kCard = 0xFF00C000;  // the card behind the object

// Paints the object with its top-left corner at the image origin. The image is
// larger than the object; unclipped, anything drawn outside the bounds shows,
// clipped, the image shows what the panel shows.
inline QImage PaintObject(TGGraphicControl& object, bool clip = false, int margin = 10) {
  return PaintObjectOn(object, kCard, clip, margin);
}

// The smallest rectangle holding every pixel that differs from the background.
inline QRect InkBox(const QImage& image, QRgb background) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

// Length of the run of pixels of one colour from (x, y) in steps of (dx, dy).
inline int RunLength(const QImage& image, int x, int y, int dx, int dy, QRgb color) {
  int n = 0;
  for (; image.valid(x, y) && image.pixel(x, y) == color; x += dx, y += dy) ++n;
  return n;
}

