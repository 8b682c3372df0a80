/*
 * Builds stream descriptions for two shared enumerations, each once on first call, and reports a
 * card change unless the object is being loaded.
 */
#include "objects/object_types.h"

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
