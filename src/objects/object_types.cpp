#include "objects/object_types.h"

#include "surface/graphic_control.h"
#include "surface/object_commands.h"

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

void AddAlignmentMenu(TCommandList& menu, const std::function<TAlignment()>& current,
                      const std::function<void(TAlignment)>& choose) {
  TMenuCommand& sub = menu.AddSubmenu(QStringLiteral("Alignment"), QStringLiteral("Alignment"));
  const struct {
    const char* id;
    const char* caption;
    TAlignment value;
  } entries[] = {{"AlignLeft", "Left", taLeftJustify}, {"AlignCenter", "Center", taCenter},
                 {"AlignRight", "Right", taRightJustify}};
  for (const auto& e : entries) {
    const TAlignment value = e.value;
    sub.Submenu.Add(QString::fromLatin1(e.id), QString::fromLatin1(e.caption), [choose, value] { choose(value); })
        .CheckedWhen([current, value] { return current() == value; });
  }
}
