// The panel's commands over the selection and over all objects: z-order, align,
// centre, lock, selectability, select all and the font.
#include <algorithm>

#include "platform/font.h"
#include "platform/ui.h"
#include "surface/card_panel.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

void TGBasePanel::BringToFront() {
  if (SelectionCount() == 0) return;
  handles_->BringSelectionToFront();
  RaiseLabelChanged();
}

void TGBasePanel::SendToBack() {
  if (SelectionCount() == 0) return;
  handles_->SendSelectionToBack();
  handles_->ClearSelection();
  RaiseLabelChanged();
}

void TGBasePanel::Align(TAlignEdge edge) {
  if (SelectionCount() == 0) return;
  RaiseLabelChanged();
  // Left and top edges gather at the smallest, right and bottom at the largest;
  // each object moves through its bounds, so it notifies and the handles refit.
  const bool vertical = edge == aeTops || edge == aeBottoms;
  const bool far = edge == aeRight || edge == aeBottoms;
  // In 64 bits: an object may lie at the ends of the integer range.
  auto position = [vertical](const TGGraphicControl* o) -> int64_t { return vertical ? o->Top() : o->Left(); };
  auto extent = [vertical](const TGGraphicControl* o) -> int64_t { return vertical ? o->Height() : o->Width(); };
  int64_t m = far ? 0 : vertical ? height() : width();
  for (const TGGraphicControl* o : handles_->Selection())
    m = far ? std::max(m, position(o) + extent(o)) : std::min(m, position(o));
  for (TGGraphicControl* o : handles_->Selection()) {
    const int v = Saturated(far ? m - extent(o) : m);
    if (vertical) o->SetTop(v);
    else o->SetLeft(v);
  }
  update();
}

void TGBasePanel::CenterVertically() {
  const auto selection = handles_->Selection();
  for (TGGraphicControl* o : selection) o->CenterVertically();
  update();
}

void TGBasePanel::CenterHorizontally() {
  const auto selection = handles_->Selection();
  for (TGGraphicControl* o : selection) o->CenterHorizontally();
  update();
}

void TGBasePanel::LockAll() {
  for (TGGraphicControl* o : CardObjects())
    if (!o->Locked()) o->SetLocked(true);
}

void TGBasePanel::UnlockAll() {
  for (TGGraphicControl* o : CardObjects())
    if (o->Locked()) o->SetLocked(false);
}

void TGBasePanel::MarkAllSelectable() {
  for (TGGraphicControl* o : CardObjects()) o->SetUnselectable(false);
}

void TGBasePanel::MarkAllUnselectable() {
  for (TGGraphicControl* o : CardObjects()) o->SetUnselectable(true);
}

void TGBasePanel::SelectAll() {
  if (ControlCount() == 0) return;
  handles_->ClearSelection();
  for (TGGraphicControl* o : CardObjects()) handles_->AddToSelection(o);
}

void TGBasePanel::ChooseFont() {
  if (SelectionCount() == 0) return;
  TFont font;
  font.Assign(*Font());
  if (!Ui::Get().ChooseFont(this, font, false)) return;
  const auto selection = handles_->Selection();
  for (TGGraphicControl* o : selection) o->ApplyFont(&font);
  update();
}
