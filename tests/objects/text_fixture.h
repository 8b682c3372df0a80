#pragma once
// Helpers for the text-object tests: a card surface stand-in, painting an object
// onto an image as the panel does, and printing onto a 600 dpi page image.
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"
#include "print_page.h"
#include "surface/card_surface.h"
#include "surface/graphic_control.h"

// A card surface as far as card objects see it, counting change notifications.
class StubSurface : public QWidget, public TCardSurface {
 public:
  StubSurface(int width, int height) { resize(width, height); }
  int changes = 0;
  void ObjectChanged(TGGraphicControl*) override { ++changes; }
  void RequestHandleRefresh() override {}
  bool IsSelected(const TGGraphicControl*) const override { return false; }
  int SelectionCount() const override { return 0; }
  void Deselect(TGGraphicControl*) override {}
  bool Printing() const override { return false; }
};

constexpr QRgb kCardGreen = 0xFF00C000;  // the card behind the object

// The object painted with its top-left corner at the image origin, clipped to its
// bounds; the image is 10 pixels larger each way.
inline QImage PaintOnCard(TGGraphicControl& object) { return PaintObjectOn(object, kCardGreen, true); }


// The smallest rectangle of pixels of one colour.
inline QRect ColorBox(const QImage& image, QRgb color) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color) box |= QRect(x, y, 1, 1);
  return box;
}

// Pixels clearly darker than paper (anti-aliased glyph edges count from half grey);
// the card round a painted object does not count.
inline QRect DarkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kCardGreen && qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}
