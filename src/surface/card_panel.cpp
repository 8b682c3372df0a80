#include "surface/card_panel.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "document/card_file.h"
#include "platform/application_folder.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/ui.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

// --- cursors ------------------------------------------------------------------------------

namespace {
// A hand outline on a 32 x 32 pixmap: white inside, black edge, so it shows on
// any card colour.
QPixmap HandPixmap(bool pointing) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(7.5, 14.5, 17, 13), 4, 4);  // palm and closed fingers
  if (pointing) {
    hand.addRoundedRect(QRectF(10.5, 1.5, 5, 16), 2.5, 2.5);  // index finger up
    for (int i = 0; i < 3; ++i) hand.addEllipse(QRectF(15.5 + i * 3.2, 11.5, 4.5, 6));
  } else {
    for (int i = 0; i < 4; ++i) hand.addEllipse(QRectF(7.5 + i * 4.2, 10.5, 5, 7));  // knuckles
  }
  hand.addRoundedRect(QRectF(3.5, 16.5, 7, 5), 2.5, 2.5);  // thumb
  hand.setFillRule(Qt::WindingFill);
  const QPainterPath outline = hand.simplified();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  return pm;
}

QPixmap MagnifierPixmap() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(28, 28));  // handle
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(12, 12), 9, 9);  // lens
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(8, 12), QPointF(16, 12));  // plus sign
  p.drawLine(QPointF(12, 8), QPointF(12, 16));
  return pm;
}
}  // namespace

// Made once and never freed: a cursor pixmap must not outlive the application.
QCursor Cursors::GrabHand() {
  static const QCursor* c = new QCursor(HandPixmap(false), 16, 18);
  return *c;
}

QCursor Cursors::PointHand() {
  static const QCursor* c = new QCursor(HandPixmap(true), 13, 2);
  return *c;
}

QCursor Cursors::Magnifier() {
  static const QCursor* c = new QCursor(MagnifierPixmap(), 12, 12);
  return *c;
}

QCursor Cursors::Cursor(int id) {
  switch (id) {
    case crGrabHand: return GrabHand();
    case crPointHand: return PointHand();
    case crDrag: return QCursor(Qt::DragMoveCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

// --- construction -------------------------------------------------------------------------

TGBasePanel::TGBasePanel(TComponent* owner, QWidget* parent)
    : QWidget(parent),
      owner_(owner),
      picture_(std::make_unique<TPicture>()),
      colorPicture_(std::make_unique<TPicture>()) {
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
  BuildContextMenu();
  handles_->SetPopupMenu(contextMenu_);

  // The object clipboard is a file in the program's folder.
  Clipboard.SaveSelection = [](TGBasePanel& panel) {
    std::vector<TComponent*> selection;
    for (int i = 0; i < panel.Handles()->SelectionCount(); ++i) selection.push_back(panel.Handles()->Selected(i));
    TGLabelObjectFiler().SaveSelection(selection, panel.ClipboardFile());
  };
  Clipboard.SaveObject = [](TGBasePanel& panel, TGGraphicControl* object) {
    TGLabelObjectFiler().SaveObject(object, panel.ClipboardFile());
  };
  Clipboard.LoadWithOffset = [](TGBasePanel& panel) {
    TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo())
        .LoadWithOffset(panel.ObjectOwner(), &panel, panel.ClipboardFile());
  };
}

bool TGBasePanel::RunClipboardOp(const std::function<void()>& op) {
  // A damaged clipboard file or a full disk ends the command with a message;
  // objects pasted before the damage stay on the card.
  try {
    op();
    return true;
  } catch (const Exception& e) {
    Ui::Get().MessageBox(this, e.Message(), QStringLiteral("Error"), MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
    return false;
  }
}

TGBasePanel::~TGBasePanel() {
  handles_->ClearSelection();
  ownOwner_.reset();  // objects the panel owns go while it can still see them leave
  destroying_ = true;
  delete contextMenu_;
  for (const char* name : {"Clipbrd.tmp", "TempFile.tmp"}) {
    const QString path = ApplicationFolder() + QLatin1String(name);
    if (QFile::exists(path)) QFile::remove(path);  // errors do not matter here
  }
}

void TGBasePanel::BuildContextMenu() {
  contextMenu_ = new QMenu;
  auto add = [this](const char* caption, void (TGBasePanel::*handler)()) {
    QAction* a = contextMenu_->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  auto command = [this](const char* caption, int op) {
    QAction* a = contextMenu_->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, [this, op] { SelectionCommand(op); });
  };
  add("Bring To Front", &TGBasePanel::BringToFront);
  add("Send To Back", &TGBasePanel::SendToBack);
  contextMenu_->addSeparator();
  command("Cut", 0);
  command("Copy", 1);
  command("Paste", 2);
  contextMenu_->addSeparator();
  command("Delete", 3);
  contextMenu_->addSeparator();
  add("Align Left", &TGBasePanel::AlignLeft);
  add("Align Right", &TGBasePanel::AlignRight);
  add("Align Tops", &TGBasePanel::AlignTops);
  add("Align Bottoms", &TGBasePanel::AlignBottoms);
  contextMenu_->addSeparator();
  add("Center Vertically", &TGBasePanel::CenterVertically);
  add("Center Horizontally", &TGBasePanel::CenterHorizontally);
  contextMenu_->addSeparator();
  add("Lock All", &TGBasePanel::LockAll);
  add("Unlock All", &TGBasePanel::UnlockAll);
  contextMenu_->addSeparator();
  add("Mark All Selectable", &TGBasePanel::MarkAllSelectable);
  add("Mark All Unselectable", &TGBasePanel::MarkAllUnselectable);
  add("Select All", &TGBasePanel::SelectAll);
  contextMenu_->addSeparator();
  add("Font", &TGBasePanel::ChooseFont);
  connect(contextMenu_, &QMenu::aboutToShow, this, [this] { UpdateContextMenu(); });
}

QAction* TGBasePanel::MenuItem(const QString& caption) const {
  for (QAction* a : contextMenu_->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

std::vector<TGGraphicControl*> TGBasePanel::CardObjects() const {
  std::vector<TGGraphicControl*> list;
  list.reserve(Controls().size());
  for (TControl* c : Controls())
    if (auto* o = dynamic_cast<TGGraphicControl*>(c)) list.push_back(o);
  return list;
}

// --- properties ---------------------------------------------------------------------------

void TGBasePanel::SetDrawOutline(bool v) {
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
  const int spacing = v == gs4x4 ? 4 : 8;
  handles_->SetGridX(spacing);
  handles_->SetGridY(spacing);
  if (v == gridSize_) return;
  gridSize_ = v;
  SelectionChanged();
}

void TGBasePanel::SetSnapToGrid(bool v) {
  snapToGrid_ = v;
  handles_->SetSnapToGrid(v);
  if (v) {
    const int spacing = gridSize_ == gs4x4 ? 4 : 8;
    handles_->SetGridX(spacing);
    handles_->SetGridY(spacing);
  }
}

void TGBasePanel::LoadColorPicture(const QString& fileName) {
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

QString TGBasePanel::ClipboardFile() const { return ApplicationFolder() + QStringLiteral("Clipbrd.tmp"); }

// --- painting -----------------------------------------------------------------------------

namespace {
QRegion CardRegion(TLabelShapeType shape, int w, int h) {
  switch (shape) {
    case lsRoundRect: return Regions::RoundRect(0, 0, w + 1, h + 1, 24, 24);
    case lsEllipse: return Regions::Ellipse(0, 0, w + 1, h + 1);
    default: return Regions::Rect(0, 0, w + 1, h + 1);
  }
}

// Monochrome 8 x 8 tiles; 0 bits are the dots.
QImage GridPattern(TGridSize size) {
  static const uint8_t rows4[8] = {0xFF, 0xFF, 0xDD, 0xFF, 0xFF, 0xFF, 0xDD, 0xFF};
  static const uint8_t rows8[8] = {0xFF, 0xFF, 0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  QImage tile(8, 8, QImage::Format_Mono);
  tile.setColor(0, qRgb(0, 0, 0));
  tile.setColor(1, qRgb(255, 255, 255));
  for (int y = 0; y < 8; ++y) tile.scanLine(y)[0] = (size == gs4x4 ? rows4 : rows8)[y];
  return tile;
}

bool HasGraphic(const TPicture& p) { return p.Graphic() && !p.Graphic()->Empty(); }
}  // namespace

void TGBasePanel::PaintScene() {
  const int w = width(), h = height();
  if (scene_.size() != size()) scene_ = QImage(size(), QImage::Format_RGB32);
  scene_.fill(Qt::white);
  if (w <= 0 || h <= 0) return;
  QPainter painter(&scene_);
  {
    TCanvas c(&painter);
    const QRegion card = CardRegion(shape_, w, h);
    if (HasGraphic(*picture_)) {
      c.SelectClipRgn(&card);
      c.StretchBlt(QRect(0, 0, w, h), picture_->Graphic()->ToImage(), ropSrcCopy);
      c.SelectClipRgn(nullptr);
    }
    if (HasGraphic(*colorPicture_)) {
      c.SelectClipRgn(&card);
      const QImage art = colorPicture_->Graphic()->ToImage();
      if (colorPicture_->Bitmap()) c.StretchBlt(QRect(0, 0, w, h), art, ropSrcCopy);
      else c.StretchDraw(QRect(0, 0, w, h), art);
      c.SelectClipRgn(nullptr);
    }
    c.Brush.Style = bsClear;
    if (drawOutline_) {
      c.Pen = TCanvasPen{Colors::clBlack, psSolid, 1, pmCopy};
      switch (shape_) {
        case lsRoundRect: c.RoundRect(0, 0, w, h, 24, 24); break;
        case lsEllipse: c.Ellipse(0, 0, w, h); break;
        default: c.Rectangle(0, 0, w, h); break;
      }
    }
    if (showGrid_) {
      c.SelectClipRgn(&card);
      c.Brush.Style = bsSolid;
      c.Brush.Color = Colors::clWhite;
      c.Brush.Bitmap = GridPattern(gridSize_);
      c.Font.Color = 0x008000;
      c.PatBlt(QRect(0, 0, w, h), ropPatAnd);
      c.Brush.Bitmap = QImage();
      c.SelectClipRgn(nullptr);
    }
  }
  // The objects, back to front, each clipped to its bounds with its origin at its corner.
  for (TGGraphicControl* o : CardObjects()) {
    if (!o->Visible() || o->Width() <= 0 || o->Height() <= 0) continue;
    const QRect bounds = o->BoundsRect();
    if (!bounds.intersects(scene_.rect())) continue;
    painter.save();
    painter.setClipRect(bounds);
    painter.translate(bounds.topLeft());
    {
      TCanvas oc(&painter);
      o->Paint(oc);
    }
    painter.restore();
  }
  // The markers go over everything, as the handle window lies over everything.
  if (handles_->SelectionCount() > 0) {
    painter.setClipping(false);
    TCanvas mc(&painter);
    for (TGGraphicControl* o : handles_->Selection()) o->DrawSelectionMarkers(mc);
  }
  sceneValid_ = true;
}

void TGBasePanel::PaintOutlines(TCanvas& c) {
  c.Pen = TCanvasPen{Colors::clWhite, psDot, 1, pmXor};
  c.Brush.Style = bsClear;
  if (banding_ && bandShown_) {
    c.Rectangle(std::min(band_.Left, band_.Right), std::min(band_.Top, band_.Bottom),
                std::max(band_.Left, band_.Right), std::max(band_.Top, band_.Bottom));
  }
  for (const TGRect& r : handles_->Outlines()) c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  c.Pen = TCanvasPen{};
  c.Brush.Style = bsSolid;
}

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
  update(r.adjusted(-3, -3, 3, 3));  // the markers lie up to 2 pixels outside
}

void TGBasePanel::SelectionChanged() {
  if (destroying_) return;
  sceneValid_ = false;
  update();
}

// --- changes and the selection ------------------------------------------------------------

void TGBasePanel::RaiseLabelChanged() {
  if (suppressChanges_ || !LabelChangedEvent) return;
  LabelChangedEvent(this);
}

void TGBasePanel::ObjectChanged(TGGraphicControl*) {
  if (!destroying_) RaiseLabelChanged();
}

void TGBasePanel::RequestHandleRefresh() {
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
  if (auto* o = dynamic_cast<TGGraphicControl*>(control)) {
    handles_->RemoveFromSelection(o);
    if (hovered_ == o) hovered_ = nullptr;
    if (pressTarget_ == o) pressTarget_ = nullptr;
  }
  SelectionChanged();
}

void TGBasePanel::SetScreenCursor(int id) {
  screenCursor_ = id;
  const QCursor c = Cursors::Cursor(id);
  setCursor(c);
  handles_->setCursor(c);
}

// --- objects ------------------------------------------------------------------------------

TGGraphicControl* TGBasePanel::ObjectAt(QPoint p) const {
  const auto& list = Controls();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* o = dynamic_cast<TGGraphicControl*>(*it);
    if (o && o->Visible() && o->BoundsRect().contains(p)) return o;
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
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TGGraphicControl* o = *it;
    if (o->Top() > height() - 10 || o->Left() > width() - 10 || o->Width() < 1 || o->Height() < 1) DestroyObject(o);
  }
}

void TGBasePanel::ClearObjects() {
  handles_->ClearSelection();
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) DestroyObject(*it);
}

void TGBasePanel::SetZoom(float newZoom) {
  if (newZoom == zoom_) return;
  suppressChanges_ = true;
  if (zoom_ * 10 == 0) zoom_ = 1.0f;
  const float f = newZoom / zoom_;
  resize(RoundHalfEven(double(float(width()) * f)), RoundHalfEven(double(float(height()) * f)));
  zoom_ = newZoom;
  for (TGGraphicControl* o : CardObjects()) o->SetZoom(newZoom);
  QCoreApplication::processEvents();
  suppressChanges_ = false;
}

void TGBasePanel::SaveCardFile(const QString& fileName) {
  const float zoom = zoom_;
  if (zoom == 1.0f) {
    TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).SavePanel(*this, fileName);
    return;
  }
  // Zooming to 1.0 and back would move objects by the rounding of both steps; the
  // bounds in force are put back exactly afterwards.
  const QSize panelSize = size();
  std::vector<std::pair<TGGraphicControl*, QRect>> bounds;
  for (TGGraphicControl* o : CardObjects()) bounds.emplace_back(o, o->BoundsRect());
  auto restore = [&] {
    SetZoom(zoom);
    suppressChanges_ = true;
    resize(panelSize);
    for (auto& [o, r] : bounds) o->SetBounds(r.x(), r.y(), r.width(), r.height());
    suppressChanges_ = false;
  };
  SetZoom(1.0f);
  try {
    TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).SavePanel(*this, fileName);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TGBasePanel::LoadCardFile(const QString& fileName) {
  if (!QFile::exists(fileName)) return;
  TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).LoadPanel(owner_, this, fileName);
  HookAllObjects();
}

void TGBasePanel::PlaceNewObject(TGGraphicControl* object, TGRect r) {
  object->SetVisible(false);
  object->SetParent(this);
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

// --- cut, copy, paste, delete -------------------------------------------------------------

void TGBasePanel::SelectionCommand(int op) {
  switch (op) {
    case 0:
    case 1:
      // Without the clipboard a cut would only lose the objects.
      if (!Clipboard.SaveSelection || !RunClipboardOp([&] { Clipboard.SaveSelection(*this); })) return;
      if (op == 1) return;
      [[fallthrough]];
    case 3:
      for (int i = handles_->SelectionCount() - 1; i >= 0; --i) {
        TGGraphicControl* o = handles_->Selected(i);
        if (!o) continue;
        DestroyObject(o);
        RaiseLabelChanged();
      }
      return;
    case 2: {
      const int64_t now = Clock::NowMs();
      if (lastPasteTime_ == 0) lastPasteTime_ = now;
      else if (now < lastPasteTime_ + 1000) return;
      if (Clipboard.LoadWithOffset) RunClipboardOp([&] { Clipboard.LoadWithOffset(*this); });
      HookAllObjects();
      RaiseLabelChanged();
      QCoreApplication::processEvents();
      lastPasteTime_ = Clock::NowMs();
      return;
    }
    default: return;
  }
}

void TGBasePanel::ObjectCommand(TGGraphicControl* object, int op) {
  if (!object) return;
  if (IsSelected(object)) {
    SelectionCommand(op);
    return;
  }
  switch (op) {
    case 0:
    case 1:
      if (!Clipboard.SaveObject || !RunClipboardOp([&] { Clipboard.SaveObject(*this, object); })) return;
      if (op == 1) return;
      [[fallthrough]];
    case 3:
      RaiseLabelChanged();
      DestroyObject(object);
      return;
    case 2:
      if (Clipboard.LoadWithOffset) RunClipboardOp([&] { Clipboard.LoadWithOffset(*this); });
      HookAllObjects();
      RaiseLabelChanged();
      return;
    default: return;
  }
}

// --- context menu -------------------------------------------------------------------------

void TGBasePanel::UpdateContextMenu() {
  const bool any = SelectionCount() > 0;
  for (const char* caption : {"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Align Left", "Align Right",
                              "Align Tops", "Align Bottoms", "Center Vertically", "Center Horizontally", "Font"})
    MenuItem(QString::fromLatin1(caption))->setEnabled(any);
  MenuItem(QStringLiteral("Paste"))->setEnabled(QFile::exists(ClipboardFile()));
  const bool children = ControlCount() > 0;
  MenuItem(QStringLiteral("Lock All"))->setEnabled(children);
  MenuItem(QStringLiteral("Unlock All"))->setEnabled(children);
}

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

void TGBasePanel::AlignLeft() {
  if (SelectionCount() == 0) return;
  RaiseLabelChanged();
  int m = width();
  for (TGGraphicControl* o : handles_->Selection()) m = std::min(m, o->Left());
  for (TGGraphicControl* o : handles_->Selection()) o->SetLeft(m);
  update();
}

void TGBasePanel::AlignRight() {
  if (SelectionCount() == 0) return;
  RaiseLabelChanged();
  int m = 0;
  for (TGGraphicControl* o : handles_->Selection()) m = std::max(m, o->Left() + o->Width());
  for (TGGraphicControl* o : handles_->Selection()) o->SetLeft(m - o->Width());
  update();
}

void TGBasePanel::AlignTops() {
  if (SelectionCount() == 0) return;
  RaiseLabelChanged();
  int m = height();
  for (TGGraphicControl* o : handles_->Selection()) m = std::min(m, o->Top());
  for (TGGraphicControl* o : handles_->Selection()) o->SetTop(m);
  update();
}

void TGBasePanel::AlignBottoms() {
  if (SelectionCount() == 0) return;
  RaiseLabelChanged();
  int m = 0;
  for (TGGraphicControl* o : handles_->Selection()) m = std::max(m, o->Top() + o->Height());
  for (TGGraphicControl* o : handles_->Selection()) o->SetTop(m - o->Height());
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

// --- mouse and keys -----------------------------------------------------------------------

void TGBasePanel::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // A press on the panel itself starts a gesture of its own: the handles' hold on
  // the mouse from the last selection ends here, not with a drag of the selection.
  handles_->ReleaseCapture();
  if (TGGraphicControl* o = ObjectAt(p)) {
    pressTarget_ = o;
    ObjectMouseDown(o, e->button(), e->modifiers(), p.x() - o->Left(), p.y() - o->Top());
  } else {
    PanelMouseDown(e->button(), e->modifiers(), p.x(), p.y());
  }
}

void TGBasePanel::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (handles_->HasCapture()) {
    handles_->HandleMouseMove(e->buttons(), e->modifiers(), p - handles_->pos());
    return;
  }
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
  if (!pointing_ || object->Unselectable()) {
    PanelMouseDown(button, mods, x + object->Left(), y + object->Top());
    return;
  }
  if (!(mods & Qt::ShiftModifier)) handles_->ClearSelection();
  handles_->AddToSelection(object);
  handles_->update();
  if (SelectionCount() == 1 && button == Qt::RightButton) {
    const QPoint g = mapToGlobal(QPoint(x + object->Left(), y + object->Top()));
    object->ShowContextMenu(g.x(), g.y());
  }
}

void TGBasePanel::PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  band_ = TGRect{x, y, x, y};
  if (button != Qt::LeftButton) {
    contextMenu_->popup(mapToGlobal(QPoint(x, y)));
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

void TGBasePanel::SelectInBand(const TGRect& band, bool shift) {
  std::vector<TGGraphicControl*> work;
  if (shift) work = handles_->Selection();
  handles_->ClearSelection();
  const auto list = CardObjects();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TGGraphicControl* o = *it;
    const bool overlaps = std::max(band.Left, o->Left()) < std::min(band.Right, o->Left() + o->Width()) &&
                          std::max(band.Top, o->Top()) < std::min(band.Bottom, o->Top() + o->Height());
    if (!overlaps) continue;
    auto found = std::find(work.begin(), work.end(), o);
    if (found != work.end() && shift) work.erase(found);
    else if (found == work.end()) work.push_back(o);
  }
  for (TGGraphicControl* o : work) handles_->AddToSelection(o);
}

void TGBasePanel::HandlesMouseDown(Qt::MouseButton, Qt::KeyboardModifiers mods, int x, int y) {
  if (!pointing_ || !(mods & Qt::ShiftModifier)) return;
  const auto previous = handles_->Selection();
  handles_->ClearSelection();
  for (TGGraphicControl* o : previous)
    if (!o->BoundsRect().contains(QPoint(x, y))) handles_->AddToSelection(o);
}

void TGBasePanel::HandlesDoubleClick(QPoint panelPoint, QPoint global) {
  if (SelectionCount() > 1) return;
  TGGraphicControl* o = handles_->SelectedObjectAt(panelPoint);
  if (!o) return;
  if (o->OnEditRequest) o->OnEditRequest(o, handles_);
  else o->ShowContextMenu(global.x(), global.y());
}

void TGBasePanel::PanelKeyDown(int key, Qt::KeyboardModifiers mods) {
  if (mods & Qt::ControlModifier) {
    if (key == Qt::Key_C) SelectionCommand(1);
    else if (key == Qt::Key_V) SelectionCommand(2);
    else if (key == Qt::Key_X) SelectionCommand(0);
  } else if (key == Qt::Key_Delete) {
    SelectionCommand(3);
  }
}
