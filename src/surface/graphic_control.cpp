/*
 * Implements the base card object: it registers Locked and Unselectable as stream properties,
 * builds the common context menu once the object is loaded, draws selection markers on the panel's
 * canvas and clones itself by writing to and reading back from a memory stream. Two sets of bounds
 * are kept. SetBounds rewrites only the 100 % values whose panel values changed, while SetZoom and
 * AssignZoom derive one set from the other. BoundsChanged reports a real change to the card
 * surface once through NotifyChanged, which stays silent while the surface prints. Free helpers at
 * the end trim blanks and do the half-to-even rounding the zoom conversions use.
 */
#include "surface/graphic_control.h"

#include <QCoreApplication>
#include <QBuffer>
#include <cmath>
#include <limits>

#include "document/card_file.h"
#include "platform/canvas.h"
#include "surface/card_panel.h"
#include "surface/card_surface.h"
#include "surface/handles.h"

// The class info is built on the first call from the base class's info plus the two boolean
// properties and their accessors; the static pointer makes every later call return the same
// instance.
const TClassInfo& TGGraphicControl::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGGraphicControl>("TGGraphicControl", &TControl::StaticClassInfo())
          .Ord("Locked", Types::Boolean(), &TGGraphicControl::Locked, &TGGraphicControl::SetLocked)
          .Ord("Unselectable", Types::Boolean(), &TGGraphicControl::Unselectable, &TGGraphicControl::SetUnselectable)
          .Build();
  return *info;
}

TGGraphicControl::TGGraphicControl(TComponent* owner) : TControl(owner) {}

TGGraphicControl::~TGGraphicControl() {
  // Leave the selection (and close a menu of this object) while this is still a
  // card object.
  SetParent(nullptr);
}

void TGGraphicControl::Loaded() {
  TControl::Loaded();
  loaded_ = true;
}

TCommandList TGGraphicControl::ContextCommands() {
  TCommandList menu;
  // loaded_ is set only in Loaded, so an object still being read or built gets an empty menu.
  if (loaded_) BuildContextMenu(menu);
  return menu;
}

void TGGraphicControl::BuildContextMenu(TCommandList& menu) {
  auto add = [&](const char* id, const char* caption, std::function<void()> run) -> TMenuCommand& {
    return menu.Add(QString::fromLatin1(id), QString::fromLatin1(caption), std::move(run));
  };
  add("BringToFront", "Bring To Front", [this] {
    NotifyChanged();
    // The last child index, ControlCount() - 1, puts the object above all its siblings.
    if (TGBasePanel* p = Panel()) p->SetChildOrder(this, p->ControlCount() - 1);
  });
  add("SendToBack", "Send To Back", [this] {
    NotifyChanged();
    if (TGBasePanel* p = Panel()) {
      p->SetChildOrder(this, 0);
      p->Handles()->ClearSelection();
    }
  });
  add("Cut", "Cut", [this] {
    NotifyChanged();
    if (TGBasePanel* p = Panel()) p->ObjectCommand(this, ccCut);
  });
  add("Copy", "Copy", [this] {
    if (TGBasePanel* p = Panel()) p->ObjectCommand(this, ccCopy);
  });
  add("Delete", "Delete", [this] {
    NotifyChanged();
    if (TGBasePanel* p = Panel()) p->ObjectCommand(this, ccDelete);
  });
  add("Clone", "Clone", [this] { Clone(); });
  menu.AddSeparator();
  // The check mark comes from the lambda, so it shows locked_ as it is when the menu is shown, not
  // when it was built.
  add("Locked", "Locked", [this] { ToggleLocked(); }).CheckedWhen([this] { return locked_; });
  add("Unselectable", "Unselectable", [this] { MarkUnselectable(); });
  menu.AddSeparator();
  add("CenterVertically", "Center Vertically", [this] { CenterVertically(); });
  add("CenterHorizontally", "Center Horizontally", [this] { CenterHorizontally(); });
}

void TGGraphicControl::ShowContextMenu(int x, int y) {
  if (TGBasePanel* p = Panel()) p->PopupCommands(ContextCommands(), QPoint(x, y), this);
}

void TGGraphicControl::DrawSelectionMarkers(TCanvas& canvas) {
  TGBasePanel* p = Panel();
  if (!p || !p->IsSelected(this)) return;
  // With exactly one selected object the markers use the primary color and add the four
  // edge-centre markers; with several, only the corner squares are drawn, in the secondary color.
  const bool single = p->SelectionCount() == 1;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Bitmap = QImage();
  canvas.Brush.Color = single ? p->Handles()->Color() : p->Handles()->SecondaryColor();
  // R in 64 bits: an object far off the card has its markers far off too.
  const TEdges R = EdgesOf(Bounds()).Grown(2);
  auto fill = [&canvas](int64_t l, int64_t t, int64_t r, int64_t b) {
    canvas.FillRect(OnScreen(l), OnScreen(t), OnScreen(r), OnScreen(b));
  };
  // Each corner marker is a 5 by 5 square inside R, starting at R's corner.
  fill(R.Left, R.Top, R.Left + 5, R.Top + 5);
  fill(R.Right - 5, R.Top, R.Right, R.Top + 5);
  fill(R.Right - 5, R.Bottom - 5, R.Right, R.Bottom);
  fill(R.Left, R.Bottom - 5, R.Left + 5, R.Bottom);
  if (!single) return;
  // Example: R.Left 0 and R.Right 21 give hx 10, so the top and bottom markers span 8 to 13, five
  // pixels centred on the middle.
  const int64_t hx = (R.Right - R.Left) / 2, hy = (R.Bottom - R.Top) / 2;  // trunc(x 0.5)
  fill(R.Left + hx - 2, R.Top, R.Left + hx + 3, R.Top + 5);
  fill(R.Left + hx - 2, R.Bottom - 5, R.Left + hx + 3, R.Bottom);
  fill(R.Left, R.Top + hy - 2, R.Left + 5, R.Top + hy + 3);
  fill(R.Right - 5, R.Top + hy - 2, R.Right, R.Top + hy + 3);
}

void TGGraphicControl::CenterVertically() {
  TGBasePanel* p = Panel();
  if (!p) return;
  // Both halves are truncated separately. Example: a panel 301 high and an object 50 high give 150
  // - 25 = 125. processEvents lets pending events run before the panel repaints.
  SetTop(p->height() / 2 - Height() / 2);
  NotifyChanged();
  QCoreApplication::processEvents();
  p->update();
}

void TGGraphicControl::CenterHorizontally() {
  TGBasePanel* p = Panel();
  if (!p) return;
  SetLeft(p->width() / 2 - Width() / 2);
  NotifyChanged();
  QCoreApplication::processEvents();
  p->update();
}

TGGraphicControl* TGGraphicControl::Clone() {
  TGBasePanel* p = Panel();
  if (!p) return nullptr;
  QBuffer memory;
  memory.open(QIODevice::ReadWrite);
  // The object is written alone to an in-memory buffer, rewound and read back into the same owner
  // and panel. The first component read that is a TGGraphicControl becomes the copy; if none is,
  // nothing else happens and the result is null.
  TGLabelObjectFiler filer(&TGGraphicControl::StaticClassInfo());
  filer.WriteObjects(&memory, {this});
  memory.seek(0);
  TGGraphicControl* copy = nullptr;
  filer.ReadObjects(&memory, Owner(), p, [&copy](TComponent* c) {
    if (!copy) copy = dynamic_cast<TGGraphicControl*>(c);
  });
  if (!copy) return nullptr;
  // The sum is formed in 64 bits, so Top + 25 cannot overflow before Saturated gets it.
  copy->SetTop(Saturated(int64_t(copy->Top()) + 25));
  p->SetChildOrder(copy, p->ControlCount() - 1);
  QCoreApplication::processEvents();
  // The selection passes to the copy only when the source was selected.
  if (p->IsSelected(this)) {
    p->Handles()->RemoveFromSelection(this);
    p->Handles()->AddToSelection(copy);
  }
  p->HookAllObjects();
  NotifyChanged();
  return copy;
}

void TGGraphicControl::MouseLeft() {
  if (TGBasePanel* p = Panel()) p->SetScreenCursor(p->Pointing() ? Cursors::crDefault : Cursors::crDrag);
}

void TGGraphicControl::Paint(TCanvas&) {}

void TGGraphicControl::PrintTo(TBaseReport&, double, double) {}

TCardSurface* TGGraphicControl::Surface() const { return dynamic_cast<TCardSurface*>(Parent()); }

TGBasePanel* TGGraphicControl::Panel() const { return dynamic_cast<TGBasePanel*>(Parent()); }

void TGGraphicControl::SetLocked(bool value) {
  // An unchanged value does nothing. While loading the value is only stored. An exception from the
  // notification is swallowed and locked_ keeps the new value.
  if (value == locked_) return;
  locked_ = value;
  if (IsLoading()) return;
  try {
    NotifyChanged();
  } catch (...) {
    // The value stays whatever the panel made of it.
  }
}

void TGGraphicControl::SetUnselectable(bool value) {
  if (value == unselectable_) return;
  unselectable_ = value;
  if (IsLoading()) return;
  try {
    NotifyChanged();
    // Only switching to true also takes the object out of the surface's selection.
    if (value)
      if (TCardSurface* s = Surface()) s->Deselect(this);
  } catch (...) {
  }
}

void TGGraphicControl::MarkUnselectable() {
  SetUnselectable(true);
  NotifyChanged();
  if (TCardSurface* s = Surface()) s->Deselect(this);
}

void TGGraphicControl::NotifyChanged() {
  TCardSurface* s = Surface();
  // Nothing is reported when the parent is not a card surface or while it prints.
  if (s && !s->Printing()) s->ObjectChanged(this);
}

void TGGraphicControl::RequestHandleRefresh() {
  if (TCardSurface* s = Surface()) s->RequestHandleRefresh();
}

void TGGraphicControl::SetBounds(int left, int top, int width, int height) {
  const TBounds old = Bounds();
  TControl::SetBounds(left, top, width, height);
  // The values the caller changed are the new truth; the others keep theirs, so a
  // move at a zoom does not round the size anew.
  const TBounds now = Bounds();
  // Example: at zoom 0.5 an unzoomed width of 3 shows as 2, since 1.5 rounds to even 2. Deriving
  // it again from 2 would give 4, so a move that leaves the width alone keeps 3.
  if (now.Left != old.Left) unzoomed_.Left = UnzoomedValue(now.Left, zoom_);
  if (now.Top != old.Top) unzoomed_.Top = UnzoomedValue(now.Top, zoom_);
  if (now.Width != old.Width) unzoomed_.Width = UnzoomedValue(now.Width, zoom_);
  if (now.Height != old.Height) unzoomed_.Height = UnzoomedValue(now.Height, zoom_);
  // No report during loading or when the bounds come out the same.
  if (now != old && !IsLoading()) BoundsChanged();
}

void TGGraphicControl::AssignZoom(float zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  const TBounds b = Bounds();
  // Example: at zoom 2 a left of 41 gives 20.5, which rounds to even 20.
  unzoomed_ = {UnzoomedValue(b.Left, zoom), UnzoomedValue(b.Top, zoom), UnzoomedValue(b.Width, zoom), UnzoomedValue(b.Height, zoom)};
}

void TGGraphicControl::RestoreBounds(const TBounds& bounds, const TBounds& unzoomed) {
  SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // SetBounds would have rewritten the changed 100 % values from the rounded panel values, so the
  // saved ones are assigned afterwards to restore them exactly.
  unzoomed_ = unzoomed;
}

void TGGraphicControl::BoundsChanged() {
  // A nested call made while the notification runs returns at once. The first call only records
  // the current bounds, so it reports nothing.
  if (inBoundsChanged_) return;
  inBoundsChanged_ = true;
  if (!lastBoundsKnown_) {
    lastBounds_ = Bounds();
    lastBoundsKnown_ = true;
  }
  if (Bounds() != lastBounds_) {
    NotifyChanged();
    lastBounds_ = Bounds();
    RequestHandleRefresh();
  }
  inBoundsChanged_ = false;
}

void TGGraphicControl::SetZoom(float newZoom) {
  if (newZoom == zoom_) return;
  zoom_ = newZoom;  // first: what the object fits on the way is measured at the new zoom
  const TBounds u = unzoomed_;
  // This calls the base SetBounds and not the override, so the 100 % bounds are not recomputed
  // from rounded panel values. Example: an unzoomed left of 3 at zoom 0.5 becomes 2.
  TControl::SetBounds(ZoomedValue(u.Left, newZoom), ZoomedValue(u.Top, newZoom), ZoomedValue(u.Width, newZoom),
                      ZoomedValue(u.Height, newZoom));
  BoundsChanged();
}

void TGGraphicControl::FontChanged() {
  TControl::FontChanged();
  if (!IsLoading()) NotifyChanged();
}

// Only the blank (code 32) is removed; tabs and other white space stay.
QString TrimLeading(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  return text.mid(i);
}

QString TrimTrailing(const QString& text) {
  int n = int(text.size());
  while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
  return text.left(n);
}

QString TrimBlanks(const QString& text) { return TrimLeading(TrimTrailing(text)); }

int RoundHalfEven(double value) {
  // Only not-a-number compares unequal to itself.
  if (!(value == value)) return 0;
  // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4 and
  // -2.5 gives -2. The range checks that follow compare doubles, in which both int limits are
  // exact.
  const double r = std::nearbyint(value);
  if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(r);
}

int ZoomedValue(int value, float zoom) { return RoundHalfEven(double(value) * double(zoom)); }

// A zoom of zero or below returns the value unchanged rather than dividing.
int UnzoomedValue(int value, float zoom) { return zoom > 0 ? RoundHalfEven(double(value) / double(zoom)) : value; }
