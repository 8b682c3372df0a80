/*
 * Implements the business-card panel's drawing tools. The tool state picks a class name, the class
 * registry creates an object of that class, and tool-specific properties are set through the
 * published-property table before PlaceNewObject puts the object on the panel. The helpers set
 * properties by name and test ancestry by class name, so this file never uses the card classes'
 * own types. ClassRegistration must have run before the first lookup, and each construction
 * triggers it.
 */
#include "surface/business_card_panel.h"

#include "platform/class_registry.h"
#include "surface/graphic_control.h"

std::function<void()> TGBusinessCardPanel32::ClassRegistration;

namespace {
// Sets a published property by its stored form: an enumeration member or a string.
void SetEnumProperty(TPersistent& object, const char* name, const char* member) {
  // Does nothing when the property is missing, has no ordinal setter, or the member is not among
  // its type's names, so applying a tool to a class without the property leaves the object
  // unchanged.
  const TPropInfo* p = object.ClassInfo().FindProperty(QString::fromLatin1(name));
  if (!p || !p->SetOrd) return;
  const int ordinal = p->Type->IndexOfName(QString::fromLatin1(member));
  if (ordinal >= 0) p->SetOrd(object, ordinal);
}

void SetStringProperty(TPersistent& object, const char* name, const QString& value) {
  const TPropInfo* p = object.ClassInfo().FindProperty(QString::fromLatin1(name));
  if (p && p->SetStr) p->SetStr(object, value);
}

// Walks the parent chain starting at the class itself, so a class matches its own name as well as
// every ancestor's.
bool DescendsFrom(const TClassInfo& cls, const char* name) {
  for (const TClassInfo* c = &cls; c; c = c->Parent())
    if (c->Name() == QLatin1String(name)) return true;
  return false;
}
}  // namespace

TGBusinessCardPanel32::TGBusinessCardPanel32(TComponent* owner, QWidget* parent) : TGBasePanel(owner, parent) {
  if (ClassRegistration) ClassRegistration();
}

void TGBusinessCardPanel32::SetPanelState(TLPanelState v) {
  // An unchanged state returns early, so the pointing mode and the cursor are only reset on a real
  // change.
  if (v == state_) return;
  state_ = v;
  SetPointing(v == psPointing);
  RestingCursor();
}

bool TGBusinessCardPanel32::HasComplexObjects() const {
  for (TGGraphicControl* o : CardObjects())
    if (DescendsFrom(o->ClassInfo(), "TSuperShape") || DescendsFrom(o->ClassInfo(), "TGSuperText")) return true;
  return false;
}

QString TGBusinessCardPanel32::ToolClassName(TLPanelState tool) {
  switch (tool) {
    case psLabel: return QStringLiteral("TGBusinessCardLabel");
    case psSymbolLabel: return QStringLiteral("TGSymbolLabel");
    case psMultiLineLabel: return QStringLiteral("TGMultiLineLabel");
    case psRectangle:
    case psEllipse:
    case psRoundRectangle: return QStringLiteral("TBCShapes");
    case psLine: return QStringLiteral("TGLineShape");
    case psImage: return QStringLiteral("TGImage");
    case psSuperShape: return QStringLiteral("TSuperShape");
    case psRichLabel: return QStringLiteral("TGPRichBaseLabel");
    case psSuperText: return QStringLiteral("TGSuperText");
    default: return QString();
  }
}

void TGBusinessCardPanel32::CreateObjectInRect(TGRect r) {
  // A drag of 10 by 5 becomes 50 by 15 from the same top-left corner.
  if (r.Width() < 25) r.Right = r.Left + 50;
  if (r.Height() < 15) r.Bottom = r.Top + 15;
  // Copied because SetPanelState below may change state_ before OnEditNewObject receives the tool.
  const TLPanelState tool = state_;
  const TClassInfo* cls = ClassRegistry::Find(ToolClassName(tool));
  // Returns silently when the tool has no registered class or the class has no factory, as for
  // psPointing, whose name is empty.
  if (!cls || !cls->Create()) return;
  TComponent* created = cls->Create()(ObjectOwner());
  auto* object = dynamic_cast<TGGraphicControl*>(created);
  if (!object) {
    delete created;
    return;
  }
  object->InitNew();
  switch (tool) {
    case psLabel:
      // Only the plain label is parented before Loaded; the others get their parent in
      // PlaceNewObject.
      object->SetParent(this);
      object->Loaded();
      SetStringProperty(*object, "Caption", QStringLiteral("Text"));
      object->SetFont(Font());
      break;
    case psMultiLineLabel:
      object->Loaded();
      object->SetFont(Font());
      break;
    case psRectangle:
    case psEllipse:
    case psRoundRectangle:
      SetEnumProperty(*object, "Shape",
                      tool == psRectangle ? "stRectangle" : tool == psEllipse ? "stEllipse" : "stRoundRect");
      object->Loaded();
      break;
    case psLine:
      SetEnumProperty(*object, "LineStyle", "stVertical");
      object->Loaded();
      break;
    default: object->Loaded(); break;
  }
  PlaceNewObject(object, r);
  // Tools from psImage on are one-shot: after one object the panel returns to the pointer, while
  // the label, shape and line tools stay active.
  if (tool >= psImage) {
    SetScreenCursor(Cursors::crDefault);
    SetPanelState(psPointing);
  }
  if (OnEditNewObject) OnEditNewObject(object, tool);
}
