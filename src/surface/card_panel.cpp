/*
 * Implements the base card panel, a QWidget that keeps card objects under a component owner, their
 * selection in handles_ and a painted off-screen scene. Setters and object changes clear
 * sceneValid_ and ask for a repaint. paintEvent redraws the scene only when it is stale or
 * resized, then draws the rubber band and handle outlines over a copy. Mouse input goes to the
 * handles while they hold the capture, otherwise to the object under the cursor or to a band
 * gesture, which ends in selecting or creating an object.
 */
#include "surface/card_panel.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "document/card_file.h"
#include "platform/application_folder.h"
#include "platform/canvas.h"
#include "surface/card_scene.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"
#include "surface/zoom_scope.h"

// --- construction -------------------------------------------------------------------------

TGBasePanel::TGBasePanel(TComponent* owner, QWidget* parent)
    : QWidget(parent),
      owner_(owner),
      picture_(std::make_unique<TPicture>()),
      colorPicture_(std::make_unique<TPicture>()) {
  // Without an owner the panel makes its own, so objects always have one to belong to and
  // UniqueName has one to search.
  if (!owner_) {
    ownOwner_ = std::make_unique<TComponent>(nullptr);
    owner_ = ownOwner_.get();
  }
  // The panel paints every pixel itself from its off-screen image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  handles_ = new TGHandle(this);

  Clipboard = FileClipboard();
}

TGBasePanel::~TGBasePanel() {
  handles_->ClearSelection();
  ownOwner_.reset();  // objects the panel owns go while it can still see them leave
  // Set only after the panel's own objects are gone, so their removal still reached
  // ControlRemoved; from here on, invalidation, selection changes and removals are ignored.
  destroying_ = true;
  // Removes the temporary clipboard and work files kept in the application folder.
  for (const char* name : {"Clipbrd.tmp", "TempFile.tmp"}) {
    const QString path = ApplicationFolder() + QLatin1String(name);
    if (QFile::exists(path)) QFile::remove(path);  // errors do not matter here
  }
}

// Keeps the controls' order; ObjectAt walks that order backwards, so a later object wins a hit
// test.
std::vector<TGGraphicControl*> TGBasePanel::CardObjects() const {
  std::vector<TGGraphicControl*> list;
  list.reserve(Controls().size());
  for (TControl* c : Controls())
    if (auto* o = dynamic_cast<TGGraphicControl*>(c)) list.push_back(o);
  return list;
}

// --- properties ---------------------------------------------------------------------------

void TGBasePanel::SetDrawOutline(bool v) {
  // Each setter returns early on an unchanged value, so no needless full repaint follows.
  if (v == drawOutline_) return;
  drawOutline_ = v;
  SelectionChanged();
}

void TGBasePanel::SetShape(TLabelShapeType v) {
  if (v == shape_) return;
  shape_ = v;
  SelectionChanged();
}

void TGBasePanel::SetShowGrid(bool v) {
  if (v == showGrid_) return;
  showGrid_ = v;
  SelectionChanged();
}

void TGBasePanel::SetGridSize(TGridSize v) {
  // The spacing is pushed to the handles even when the size is unchanged, so they always match it;
  // gs4x4 gives 4 and any other size 8, and only a real change repaints.
  const int spacing = v == gs4x4 ? 4 : 8;
  handles_->SetGridX(spacing);
  handles_->SetGridY(spacing);
  if (v == gridSize_) return;
  gridSize_ = v;
  SelectionChanged();
}

void TGBasePanel::SetSnapToGrid(bool v) {
  // Turning snapping on also reapplies the spacing from gridSize_; turning it off leaves the
  // handles' grid as it was.
  snapToGrid_ = v;
  handles_->SetSnapToGrid(v);
  if (v) {
    const int spacing = gridSize_ == gs4x4 ? 4 : 8;
    handles_->SetGridX(spacing);
    handles_->SetGridY(spacing);
  }
}

void TGBasePanel::LoadColorPicture(const QString& fileName) {
  // The class follows the extension alone: wmf and emf load as a metafile, ico as an icon, and
  // everything else, including a name without a dot, as a bitmap.
  const QString ext = fileName.section(QLatin1Char('.'), -1).toLower();
  std::unique_ptr<TGraphic> g =
      CreateGraphic(ext == QLatin1String("wmf") || ext == QLatin1String("emf") ? QStringLiteral("TMetafile")
                    : ext == QLatin1String("ico")                             ? QStringLiteral("TIcon")
                                                                              : QStringLiteral("TBitmap"));
  g->LoadFromFile(fileName);
  colorPicture_->SetGraphic(std::move(g));
  SelectionChanged();
}

void TGBasePanel::ClearColorPicture() {
  colorPicture_ = std::make_unique<TPicture>();
  SelectionChanged();
}

// --- painting -----------------------------------------------------------------------------

void TGBasePanel::PaintScene() {
  // Marks the scene current, so paintEvent skips this step until something invalidates it.
  PaintCardScene(*this, scene_, true);
  sceneValid_ = true;
}

void TGBasePanel::PaintOutlines(TCanvas& c) {
  // A dotted XOR pen keeps the outlines visible on any background.
  c.Pen = TCanvasPen{Colors::clWhite, psDot, 1, pmXor};
  c.Brush.Style = bsClear;
  // band_ holds the press point and the current point in either order, so the corners are sorted;
  // bandShown_ hides the band until the mouse has moved.
  if (banding_ && bandShown_) {
    c.Rectangle(std::min(band_.Left, band_.Right), std::min(band_.Top, band_.Bottom),
                std::max(band_.Left, band_.Right), std::max(band_.Top, band_.Bottom));
  }
  for (const TGRect& r : handles_->Outlines()) c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  c.Pen = TCanvasPen{};
  c.Brush.Style = bsSolid;
}

// Always repaints the scene first, unlike paintEvent, which reuses a scene that is still current.
void TGBasePanel::PaintSurface(QImage& target) {
  PaintScene();
  target = scene_;
  if (banding_ || !handles_->Outlines().empty()) {
    TCanvas c(&target);
    PaintOutlines(c);
  }
}

void TGBasePanel::paintEvent(QPaintEvent* e) {
  if (!sceneValid_ || scene_.size() != size()) PaintScene();
  const QImage* shown = &scene_;
  if (banding_ || !handles_->Outlines().empty()) {
    // Outlines go on the copy in frame_, so scene_ stays free of them and can be reused on the
    // next paint.
    frame_ = scene_;
    TCanvas c(&frame_);
    PaintOutlines(c);
    shown = &frame_;
  }
  QPainter p(this);
  p.drawImage(e->rect(), *shown, e->rect());
}

void TGBasePanel::resizeEvent(QResizeEvent*) { sceneValid_ = false; }

void TGBasePanel::InvalidateControlRect(const QRect& r) {
  if (destroying_) return;
  sceneValid_ = false;
  // The markers lie up to 2 pixels outside; the rectangle may reach the ends of
  // the integer range, so it is cut to the panel first.
  const TEdges e = TEdges{r.left(), r.top(), int64_t(r.right()) + 1, int64_t(r.bottom()) + 1}.Grown(3);
  const TEdges shown{0, 0, width(), height()};
  // A rectangle wholly off the panel still marks the scene stale but asks for no paint.
  if (!e.Overlaps(shown)) return;
  update(ScreenRect(e.Intersected(shown)));
}

void TGBasePanel::SelectionChanged() {
  if (destroying_) return;
  sceneValid_ = false;
  update();
}

// --- changes and the selection ------------------------------------------------------------

void TGBasePanel::RaiseLabelChanged() {
  // Silenced while zooming and while loaded objects are brought to zoom, so rescaling does not
  // count as a change of the label.
  if (suppressChanges_ || !LabelChangedEvent) return;
  LabelChangedEvent(this);
}

void TGBasePanel::ObjectChanged(TGGraphicControl*) {
  if (!destroying_) RaiseLabelChanged();
}

void TGBasePanel::RequestHandleRefresh() {
  // Coalesces requests: any number of them before the queued call runs give one FitToSelection,
  // after the current event is done.
  if (refreshPending_ || destroying_) return;
  refreshPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refreshPending_ = false;
        handles_->FitToSelection();
      },
      Qt::QueuedConnection);
}

bool TGBasePanel::IsSelected(const TGGraphicControl* object) const { return handles_->IndexOf(object) >= 0; }

int TGBasePanel::SelectionCount() const { return handles_->SelectionCount(); }

void TGBasePanel::Deselect(TGGraphicControl* object) { handles_->RemoveFromSelection(object); }

void TGBasePanel::ControlRemoved(TControl* control) {
  if (destroying_) return;
  // Clears every pointer the panel holds to the leaving object (selection, hover, press target and
  // an open menu), so none of them is used after it is gone.
  if (auto* o = dynamic_cast<TGGraphicControl*>(control)) {
    handles_->RemoveFromSelection(o);
    if (hovered_ == o) hovered_ = nullptr;
    if (pressTarget_ == o) pressTarget_ = nullptr;
    CloseMenuOf(o);
  }
  SelectionChanged();
}

void TGBasePanel::SetScreenCursor(int id) {
  screenCursor_ = id;
  const QCursor c = Cursors::Cursor(id);
  setCursor(c);
  // The handles get the same cursor, so it does not change as the mouse passes over them.
  handles_->setCursor(c);
}

// --- objects ------------------------------------------------------------------------------

TGGraphicControl* TGBasePanel::ObjectAt(QPoint p) const {
  const auto& list = Controls();
  // Walks from last to first, so the topmost visible object under the point is found; hidden
  // objects are never hit.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* o = dynamic_cast<TGGraphicControl*>(*it);
    if (o && o->Visible() && EdgesOf(o->Bounds()).Contains(p.x(), p.y())) return o;
  }
  return nullptr;
}

void TGBasePanel::DestroyObject(TGGraphicControl* object) {
  handles_->RemoveFromSelection(object);
  delete object;
}

void TGBasePanel::PrintTo(TBaseReport& report, double x, double y) {
  for (TGGraphicControl* o : CardObjects()) o->PrintTo(report, x, y);
}

// Pulls objects that start beyond the bottom or right edge back so 10 pixels of height or 20 of
// width show; on a panel 300 wide, left 400 becomes 280. Objects off the top or left stay.
void TGBasePanel::ClampObjects() {
  handles_->ClearSelection();
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TGGraphicControl* o = *it;
    if (o->Top() > height() - 10) o->SetTop(height() - 10);
    if (o->Left() > width() - 20) o->SetLeft(width() - 20);
  }
}

void TGBasePanel::DeleteStrayObjects() {
  handles_->ClearSelection();
  // A copy of the list is walked because deleting objects changes the panel's controls; objects
  // starting within 10 pixels of the bottom or right edge or beyond, or with no width or height,
  // are deleted.
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TGGraphicControl* o = *it;
    if (o->Top() > height() - 10 || o->Left() > width() - 10 || o->Width() < 1 || o->Height() < 1) DestroyObject(o);
  }
}

void TGBasePanel::ClearObjects() {
  handles_->ClearSelection();
  const auto list = CardObjects();
  // Deletes every card object, topmost first, from a copy of the list.
  for (auto it = list.rbegin(); it != list.rend(); ++it) DestroyObject(*it);
}

void TGBasePanel::SetZoom(float newZoom) {
  if (newZoom == zoom_) return;
  suppressChanges_ = true;
  // A current zoom of zero is taken as 100 % before it is used to recover the unzoomed size.
  if (zoom_ * 10 == 0) zoom_ = 1.0f;
  // Like every object, the panel derives its size from its size at 100 %; a side
  // someone set at this zoom becomes the truth for that side.
  if (width() != ZoomedValue(unzoomedSize_.width(), zoom_)) unzoomedSize_.setWidth(UnzoomedValue(width(), zoom_));
  if (height() != ZoomedValue(unzoomedSize_.height(), zoom_)) unzoomedSize_.setHeight(UnzoomedValue(height(), zoom_));
  resize(ZoomedValue(unzoomedSize_.width(), newZoom), ZoomedValue(unzoomedSize_.height(), newZoom));
  zoom_ = newZoom;
  for (TGGraphicControl* o : CardObjects()) o->SetZoom(newZoom);
  // Pending events run while changes are still suppressed, so label changes they raise are
  // dropped.
  QCoreApplication::processEvents();
  suppressChanges_ = false;
}

void TGBasePanel::SaveCardFile(const QString& fileName) {
  TFullZoomScope full(*this);
  TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).SavePanel(*this, fileName);
}

void TGBasePanel::LoadCardFile(const QString& fileName) {
  if (!QFile::exists(fileName)) return;
  // A card holds bounds at 100 %: what is read comes to the panel's zoom, also
  // what was read before a damaged part.
  std::vector<TGGraphicControl*> read;
  // Brings each object read to the current zoom with changes silenced, then hooks every object on
  // the panel and assigns it the zoom.
  auto toZoom = [&] {
    suppressChanges_ = true;
    for (TGGraphicControl* o : read) o->SetZoom(zoom_);
    suppressChanges_ = false;
    HookAllObjects();
  };
  // On a read error the objects read so far are still zoomed and hooked before the exception goes
  // on to the caller.
  try {
    TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).LoadPanel(owner_, this, fileName, [&](TComponent* c) {
      if (auto* o = dynamic_cast<TGGraphicControl*>(c)) read.push_back(o);
    });
  } catch (...) {
    toZoom();
    throw;
  }
  toZoom();
}

void TGBasePanel::PlaceNewObject(TGGraphicControl* object, TGRect r) {
  // The object stays hidden while it is parented, named, sized and zoomed, and is shown only at
  // the end; its size is at least 10 by 15.
  object->SetVisible(false);
  object->SetParent(this);
  // Takes the first of Special1, Special2 and so on that the owner does not hold; after 1000 tries
  // UniqueName gives an empty name.
  object->SetName(UniqueName(QStringLiteral("Special")));
  object->SetBounds(r.Left, r.Top, std::max(r.Width(), 10), std::max(r.Height(), 15));
  HookObjectEvents(object);
  object->AssignZoom(zoom_);
  object->SetVisible(true);
  RaiseLabelChanged();
  QCoreApplication::processEvents();
}

QString TGBasePanel::UniqueName(const QString& prefix) const {
  for (int n = 1; n <= 1000; ++n) {
    const QString name = prefix + QString::number(n);
    if (!owner_->FindComponent(name)) return name;
  }
  return QString();
}

void TGBasePanel::HookObjectEvents(TGGraphicControl*) {}

void TGBasePanel::HookAllObjects() {
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    HookObjectEvents(*it);
    (*it)->AssignZoom(zoom_);
  }
}

// --- mouse and keys -----------------------------------------------------------------------

void TGBasePanel::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // A press on the panel itself starts a gesture of its own: the handles' hold on
  // the mouse from the last selection ends here, not with a drag of the selection.
  handles_->ReleaseCapture();
  if (TGGraphicControl* o = ObjectAt(p)) {
    pressTarget_ = o;
    // The object gets the point relative to its own top-left corner.
    ObjectMouseDown(o, e->button(), e->modifiers(), p.x() - o->Left(), p.y() - o->Top());
  } else {
    PanelMouseDown(e->button(), e->modifiers(), p.x(), p.y());
  }
}

void TGBasePanel::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // While the handles hold the capture, moves go to them in their own coordinates, and hover and
  // band tracking stop.
  if (handles_->HasCapture()) {
    handles_->HandleMouseMove(e->buttons(), e->modifiers(), p - handles_->pos());
    return;
  }
  // During a press the pressed object stays the hovered one even when the mouse leaves it.
  TGGraphicControl* o = pressTarget_ ? pressTarget_ : ObjectAt(p);
  if (o != hovered_) {
    if (hovered_) hovered_->MouseLeft();
    hovered_ = o;
  }
  if (o && pointing_) SetScreenCursor(Cursors::crPointHand);
  PanelMouseMove(e->modifiers(), p.x(), p.y());
}

void TGBasePanel::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Cleared before either branch, so no press target outlives the gesture.
  pressTarget_ = nullptr;
  if (handles_->HasCapture()) {
    handles_->HandleMouseUp(e->button(), e->modifiers(), p - handles_->pos());
    return;
  }
  PanelMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void TGBasePanel::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // On an object its menu opens; anywhere else the second click is a press.
  const QPoint global = e->globalPosition().toPoint();
  if (TGGraphicControl* o = ObjectAt(p)) o->ShowContextMenu(global.x(), global.y());
  else mousePressEvent(e);
}

void TGBasePanel::leaveEvent(QEvent*) {
  if (hovered_) hovered_->MouseLeft();
  hovered_ = nullptr;
}

void TGBasePanel::keyPressEvent(QKeyEvent* e) { PanelKeyDown(e->key(), e->modifiers()); }

void TGBasePanel::ObjectMouseDown(TGGraphicControl* object, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                  int x, int y) {
  // When not pointing, or on an unselectable object, the press becomes a panel press at panel
  // coordinates, so a band can start over the object.
  if (!pointing_ || object->Unselectable()) {
    PanelMouseDown(button, mods, x + object->Left(), y + object->Top());
    return;
  }
  // Shift adds to the selection, otherwise the object replaces it; a right click opens the
  // object's menu only when it ends up the single selected object.
  if (!(mods & Qt::ShiftModifier)) handles_->ClearSelection();
  handles_->AddToSelection(object);
  handles_->update();
  if (SelectionCount() == 1 && button == Qt::RightButton) {
    const QPoint g = mapToGlobal(QPoint(x + object->Left(), y + object->Top()));
    object->ShowContextMenu(g.x(), g.y());
  }
}

void TGBasePanel::PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  // The band starts as a point at the press; a press with any button but the left opens the
  // panel's menu instead of banding.
  band_ = TGRect{x, y, x, y};
  if (button != Qt::LeftButton) {
    ShowContextMenu(mapToGlobal(QPoint(x, y)));
    return;
  }
  banding_ = true;
  bandShown_ = false;
  SetScreenCursor(Cursors::crPointHand);
}

void TGBasePanel::PanelMouseMove(Qt::KeyboardModifiers, int x, int y) {
  if (!banding_) return;
  SetScreenCursor(Cursors::crPointHand);
  band_.Right = x;
  band_.Bottom = y;
  bandShown_ = true;
  update();
}

void TGBasePanel::PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers mods, int, int) {
  if (!banding_) return;
  // Sorting the corners makes a band dragged up or left the same as one dragged down and right;
  // pointing selects within it, any tool creates an object there and reports the band through
  // DroppedObjectEvent.
  const TGRect band{std::min(band_.Left, band_.Right), std::min(band_.Top, band_.Bottom),
                    std::max(band_.Left, band_.Right), std::max(band_.Top, band_.Bottom)};
  banding_ = false;
  update();
  if (pointing_) {
    SelectInBand(band, mods & Qt::ShiftModifier);
    handles_->update();
  } else {
    CreateObjectInRect(band);
    if (DroppedObjectEvent) DroppedObjectEvent(band);
  }
  if (pointing_) SetScreenCursor(Cursors::crDefault);
}

// With shift, objects touching the band toggle, and without it the band replaces the selection;
// with A selected and a shift band over A and B, only B ends up selected.
void TGBasePanel::SelectInBand(const TGRect& band, bool shift) {
  std::vector<TGGraphicControl*> work;
  if (shift) work = handles_->Selection();
  handles_->ClearSelection();
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TGGraphicControl* o = *it;
    if (!EdgesOf(o->Bounds()).Overlaps(TEdges{band.Left, band.Top, band.Right, band.Bottom})) continue;
    auto found = std::find(work.begin(), work.end(), o);
    if (found != work.end() && shift) work.erase(found);
    else if (found == work.end()) work.push_back(o);
  }
  for (TGGraphicControl* o : work) handles_->AddToSelection(o);
}

void TGBasePanel::HandlesMouseDown(Qt::MouseButton, Qt::KeyboardModifiers mods, int x, int y) {
  // A shift press on the handles in pointing mode drops every selected object under the point, in
  // panel coordinates; any other press does nothing here.
  if (!pointing_ || !(mods & Qt::ShiftModifier)) return;
  const auto previous = handles_->Selection();
  handles_->ClearSelection();
  for (TGGraphicControl* o : previous)
    if (!EdgesOf(o->Bounds()).Contains(x, y)) handles_->AddToSelection(o);
}

void TGBasePanel::HandlesDoubleClick(QPoint panelPoint, QPoint global) {
  // Acts only when at most one object is selected: the object under the point is edited through
  // its OnEditRequest, or shows its menu when it has none.
  if (SelectionCount() > 1) return;
  TGGraphicControl* o = handles_->SelectedObjectAt(panelPoint);
  if (!o) return;
  if (o->OnEditRequest) o->OnEditRequest(o, handles_);
  else o->ShowContextMenu(global.x(), global.y());
}

void TGBasePanel::PanelKeyDown(int key, Qt::KeyboardModifiers mods) {
  // Ctrl+C, Ctrl+V and Ctrl+X copy, paste and cut, and Delete deletes, all through
  // SelectionCommand; Delete with Ctrl held and every other key do nothing.
  if (mods & Qt::ControlModifier) {
    if (key == Qt::Key_C) SelectionCommand(ccCopy);
    else if (key == Qt::Key_V) SelectionCommand(ccPaste);
    else if (key == Qt::Key_X) SelectionCommand(ccCut);
  } else if (key == Qt::Key_Delete) {
    SelectionCommand(ccDelete);
  }
}
