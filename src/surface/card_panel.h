#pragma once
// The card panel: the one widget of the design surface. It holds the card objects
// as its children (they are not widgets), paints the card and then the objects in
// child order onto its own surface, routes mouse presses to the topmost object
// under the pointer, selects with a rubber band, creates objects with the drawing
// tools and offers the context menu that acts on the selection.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/picture.h"
#include "surface/card_surface.h"
#include "surface/cursors.h"
#include "surface/object_clipboard.h"
#include "surface/object_commands.h"

class QMenu;
class TBaseReport;
class TCanvas;
class TComponent;
class TGGraphicControl;
class TGHandle;

enum TLabelShapeType { lsRectangle, lsRoundRect, lsEllipse };
enum TGridSize { gs4x4, gs8x8 };
enum TAlignEdge : uint8_t { aeLeft, aeRight, aeTops, aeBottoms };

class TGBasePanel : public QWidget, public TCardSurface {
 public:
  // The file operations of cut, copy and paste; the panel does the rest of each
  // command (deleting after a cut, the paste guard, hooking, notifying).
  struct ClipboardOps {
    std::function<void(TGBasePanel&)> SaveSelection;
    std::function<void(TGBasePanel&, TGGraphicControl*)> SaveObject;
    std::function<void(TGBasePanel&)> LoadWithOffset;
  };

  // Card objects are owned by owner (the main window's component root); without
  // one the panel owns them itself.
  explicit TGBasePanel(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TGBasePanel() override;

  TComponent* ObjectOwner() const { return owner_; }
  TGHandle* Handles() const { return handles_; }
  // The card objects in child order (back to front).
  std::vector<TGGraphicControl*> CardObjects() const;

  bool Pointing() const { return pointing_; }
  void SetPointing(bool v) { pointing_ = v; }
  bool DrawOutline() const { return drawOutline_; }
  void SetDrawOutline(bool v);
  TLabelShapeType Shape() const { return shape_; }
  void SetShape(TLabelShapeType v);
  TGridSize GridSize() const { return gridSize_; }
  void SetGridSize(TGridSize v);
  bool ShowGrid() const { return showGrid_; }
  void SetShowGrid(bool v);
  bool SnapToGrid() const { return snapToGrid_; }
  void SetSnapToGrid(bool v);
  bool Printing() const override { return printing_; }
  void SetPrinting(bool v) { printing_ = v; }
  TPicture* Picture() const { return picture_.get(); }
  TPicture* ColorPicture() const { return colorPicture_.get(); }
  void LoadColorPicture(const QString& fileName);
  void ClearColorPicture();
  float Zoom() const { return zoom_; }
  // The panel and every object take their size at 100 % times the new zoom;
  // zooming raises no change of the card.
  virtual void SetZoom(float newZoom);

  std::function<void(const TGRect& r)> DroppedObjectEvent;
  std::function<void(TGBasePanel* sender)> LabelChangedEvent;
  ClipboardOps Clipboard;  // the clipboard file by default
  // The operations on the clipboard file in the program's folder.
  static ClipboardOps FileClipboard();
  // The program's folder + "Clipbrd.tmp"; "Paste" is offered while it exists.
  QString ClipboardFile() const;
  int64_t LastPasteTime() const { return lastPasteTime_; }

  virtual void CreateObjectInRect(TGRect) {}
  virtual void ObjectMouseDown(TGGraphicControl* object, Qt::MouseButton button, Qt::KeyboardModifiers mods, int x,
                               int y);
  virtual void PrintTo(TBaseReport& report, double x, double y);
  virtual void ClampObjects();
  virtual void DeleteStrayObjects();
  // Reads a card into the panel, its objects brought from 100 % to the panel's zoom.
  void LoadCardFile(const QString& fileName);
  // Writes the card at zoom 1.0 and returns to the zoom in force, nothing moved.
  void SaveCardFile(const QString& fileName);
  void ClearObjects();
  void PlaceNewObject(TGGraphicControl* object, TGRect r);
  QString UniqueName(const QString& prefix) const;
  // Objects are no widgets: the panel routes their mouse events by hit-testing,
  // so hooking an object only checks that it is one of the panel's.
  void HookObjectEvents(TGGraphicControl* object);
  void HookAllObjects();
  // From an object's menu: an object outside the selection alone, else the whole
  // selection.
  virtual void ObjectCommand(TGGraphicControl* object, TClipboardCommand command);
  // From the panel's menu and keys: the whole selection.
  virtual void SelectionCommand(TClipboardCommand command);
  void RaiseLabelChanged();

  // TCardSurface
  void ObjectChanged(TGGraphicControl* object) override;
  void RequestHandleRefresh() override;
  bool IsSelected(const TGGraphicControl* object) const override;
  int SelectionCount() const override;
  void Deselect(TGGraphicControl* object) override;
  void InvalidateControlRect(const QRect& r) override;

  // The panel's context menu (also the handles'), as data: each item is enabled
  // as the selection, the children and the clipboard file allow when the menu
  // is made.
  TCommandList ContextCommands();
  // Pops the panel's menu up at the screen point.
  void ShowContextMenu(QPoint global);
  // Builds a menu from the commands and pops it up at the screen point. object is
  // the card object whose menu it is (the menu closes when the object goes), or
  // null for the panel's own.
  QMenu* PopupCommands(const TCommandList& commands, QPoint global, const TGGraphicControl* object = nullptr);
  // The menu popped up last, until the next one replaces it; null when none.
  QMenu* ShownMenu() const;
  // The object whose menu that is; null for the panel's own.
  const TGGraphicControl* ShownMenuObject() const { return shownMenuObject_; }

  // Context-menu commands.
  void BringToFront();
  void SendToBack();
  // Left and top edges go to the smallest among the selected, right and bottom
  // edges to the largest; locked objects move too.
  void Align(TAlignEdge edge);
  void AlignLeft() { Align(aeLeft); }
  void AlignRight() { Align(aeRight); }
  void AlignTops() { Align(aeTops); }
  void AlignBottoms() { Align(aeBottoms); }
  void CenterVertically();
  void CenterHorizontally();
  void LockAll();
  void UnlockAll();
  void MarkAllSelectable();
  void MarkAllUnselectable();
  void SelectAll();
  void ChooseFont();

  // The panel's own mouse and key handling, in panel coordinates; objects and the
  // handles pass their events on here.
  void PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
  void PanelMouseMove(Qt::KeyboardModifiers mods, int x, int y);
  void PanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
  void PanelKeyDown(int key, Qt::KeyboardModifiers mods);
  // Handlers the panel installs on the handles.
  void HandlesMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
  void HandlesDoubleClick(QPoint panelPoint, QPoint global);

  bool Banding() const { return banding_; }
  // The band's anchor (Left, Top) and current corner (Right, Bottom).
  TGRect BandRect() const { return band_; }

  // The selection changed: the markers are drawn anew.
  void SelectionChanged();
  // The cursor over the panel and the handles ("the screen cursor").
  void SetScreenCursor(int id);
  int ScreenCursor() const { return screenCursor_; }

  // The topmost visible card object under the panel point, or null.
  TGGraphicControl* ObjectAt(QPoint p) const;
  // Paints the whole surface (card, objects, markers, outlines) into target, which
  // is resized to the panel.
  void PaintSurface(QImage& target);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }
  void ControlRemoved(TControl* control) override;

  // The tool cursor: the default in pointing mode, else the drag cursor.
  void RestingCursor() { SetScreenCursor(pointing_ ? Cursors::crDefault : Cursors::crDrag); }

 private:
  friend class TZoomScope;  // puts bounds back without reporting a change
  // Runs a clipboard file operation; a failure is shown and answers false.
  bool RunClipboardOp(const std::function<void()>& op);
  void PasteObjects();
  void CloseMenuOf(const TGGraphicControl* object);
  void PaintScene();
  void PaintOutlines(TCanvas& canvas);
  void SelectInBand(const TGRect& band, bool shift);
  void DestroyObject(TGGraphicControl* object);

  TComponent* owner_;
  std::unique_ptr<TComponent> ownOwner_;
  TGHandle* handles_ = nullptr;
  QPointer<QMenu> shownMenu_;
  const TGGraphicControl* shownMenuObject_ = nullptr;
  bool pointing_ = true;
  bool drawOutline_ = false;
  TLabelShapeType shape_ = lsRoundRect;
  TGridSize gridSize_ = gs4x4;
  bool showGrid_ = false;
  bool snapToGrid_ = false;
  bool printing_ = false;
  std::unique_ptr<TPicture> picture_;
  std::unique_ptr<TPicture> colorPicture_;
  float zoom_ = 1.0f;
  QSize unzoomedSize_;
  bool suppressChanges_ = false;
  bool banding_ = false;
  bool bandShown_ = false;  // drawn from the first move on
  TGRect band_;
  int64_t lastPasteTime_ = 0;
  bool refreshPending_ = false;
  bool destroying_ = false;
  int screenCursor_ = Cursors::crDefault;
  TGGraphicControl* hovered_ = nullptr;
  TGGraphicControl* pressTarget_ = nullptr;  // the object a press went to, until release
  QImage scene_;                             // card and objects, rebuilt when something changed
  bool sceneValid_ = false;
  QImage frame_;
};
