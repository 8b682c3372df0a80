#include "objects/object_types.h"

#include <QWidget>
#include <algorithm>

#include "surface/graphic_control.h"

const TTypeInfo& Types::FillDirection() {
  static const TTypeInfo t = MakeEnumType("TFillDirection", {"gdUp", "gdDown", "gdLeft", "gdRight"});
  return t;
}

const TTypeInfo& Types::ShadowDirection() {
  static const TTypeInfo t =
      MakeEnumType("TShadowDirection", {"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"});
  return t;
}

void NotifyUnlessLoading(TGGraphicControl& object) {
  if (!object.IsLoading()) object.NotifyChanged();
}

void KeepWithinCard(TGGraphicControl& object) {
  const auto* card = dynamic_cast<const QWidget*>(object.Parent());
  if (!card || object.IsLoading() || card->width() <= 0 || card->height() <= 0) return;
  const int w = std::min(object.Width(), card->width());
  const int h = std::min(object.Height(), card->height());
  const int left = std::clamp(object.Left(), 0, card->width() - w);
  const int top = std::clamp(object.Top(), 0, card->height() - h);
  object.SetBounds(left, top, w, h);
}
