/*
 * Shrinks a graphic control to at most its card's size, then clamps its position so it lies wholly
 * on the card. For example, an object 300 wide on a card 200 wide becomes 200 wide at left 0.
 */
#include "objects/card_bounds.h"

#include <QWidget>
#include <algorithm>

#include "surface/graphic_control.h"

void KeepWithinCard(TGGraphicControl& object) {
  const auto* card = dynamic_cast<const QWidget*>(object.Parent());
  // A card without a positive size gives no range to clamp into.
  if (!card || object.IsLoading() || card->width() <= 0 || card->height() <= 0) return;
  const int w = std::min(object.Width(), card->width());
  const int h = std::min(object.Height(), card->height());
  const int left = std::clamp(object.Left(), 0, card->width() - w);
  const int top = std::clamp(object.Top(), 0, card->height() - h);
  object.SetBounds(left, top, w, h);
}
