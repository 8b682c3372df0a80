// The card object base on a real panel: its menu and handlers, zoom, markers,
// cloning and the queued handle refresh.
#include "surface_fixture.h"

using ObjectBase = SurfaceTest;

TEST_F(ObjectBase, MenuHasTheCommonItemsFirstAndItsHandlersAct) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  const QStringList base = {"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Clone", "-", "Locked",
                            "Unselectable", "-", "Center Vertically", "Center Horizontally"};
  EXPECT_EQ(Captions(s->ContextCommands()).mid(0, base.size()), base);

  // Locked toggles with its check mark; the check follows the setter too.
  RunCommand(s, "Locked");
  EXPECT_TRUE(s->Locked());
  EXPECT_EQ(CheckedCaptions(s->ContextCommands()), QStringList{"Locked"});
  s->SetLocked(false);
  EXPECT_TRUE(CheckedCaptions(s->ContextCommands()).isEmpty());

  // Unselectable leaves the selection at once.
  Select({s});
  RunCommand(s, "Unselectable");
  EXPECT_TRUE(s->Unselectable());
  EXPECT_EQ(panel->SelectionCount(), 0);
  H().AddToSelection(s);
  EXPECT_EQ(panel->SelectionCount(), 0);

  // Z-order items: Send To Back also clears the selection.
  TBCShapes* t = AddShape(60, 10, 20, 20);
  s->SetUnselectable(false);
  RunCommand(s, "BringToFront");
  EXPECT_EQ(panel->IndexOfControl(s), 1);
  Select({t});
  RunCommand(s, "SendToBack");
  EXPECT_EQ(panel->IndexOfControl(s), 0);
  EXPECT_EQ(panel->SelectionCount(), 0);
}

TEST_F(ObjectBase, DeleteFromTheObjectMenu) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  TBCShapes* c = AddShape(70, 10, 20, 20);
  TBCShapes* d = AddShape(100, 10, 20, 20);
  // An unselected object goes alone; the others stay selected.
  Select({a, b});
  RunCommand(d, "Delete");
  EXPECT_EQ(panel->ControlCount(), 3);
  EXPECT_EQ(panel->SelectionCount(), 2);
  // A selected one takes the whole selection with it, locked or not.
  a->SetLocked(true);
  RunCommand(b, "Delete");
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls()[0], c);
  EXPECT_EQ(panel->SelectionCount(), 0);
  EXPECT_FALSE(H().isVisible());
}

TEST_F(ObjectBase, CentringTruncatesHalves) {
  struct Case { int w, h, left, top; } cases[] = {{40, 11, 130, 95}, {41, 10, 130, 95}, {300, 200, 0, 0}};
  for (const Case& k : cases) {
    TBCShapes* s = AddShape(3, 3, k.w, k.h);
    RunCommand(s, "CenterVertically");
    RunCommand(s, "CenterHorizontally");
    EXPECT_EQ(s->BoundsRect(), QRect(k.left, k.top, k.w, k.h)) << k.w << "x" << k.h;
    delete s;
  }
}

TEST_F(ObjectBase, ZoomRoundsHalvesToEvenAndSameZoomDoesNothing) {
  TBCShapes* s = AddShape(10, 10, 33, 21);
  Settle();
  changes = 0;
  s->SetZoom(1.0f);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(s->BoundsRect(), QRect(10, 10, 33, 21));
  s->SetZoom(1.5f);
  EXPECT_EQ(s->BoundsRect(), QRect(15, 15, 50, 32));
  EXPECT_EQ(changes, 1);
}

TEST_F(ObjectBase, MarkersEightInPrimaryColourForOneFourInSecondaryForMore) {
  TBCShapes* a = AddShape(40, 40, 60, 30);
  TBCShapes* b = AddShape(160, 100, 60, 30);
  a->SetVisible(false);  // markers are the panel's and need no painted object
  b->SetVisible(false);
  // R = (38, 38, 102, 72): corners 5 x 5, mid-side squares centred on hx = 32, hy = 17.
  struct Probe { int x, y; bool corner; } probes[] = {
      {38, 38, true}, {42, 42, true}, {101, 38, true}, {101, 71, true}, {38, 71, true},
      {68, 38, false}, {72, 42, false}, {68, 71, false}, {38, 53, false}, {101, 57, false}};
  Select({a});
  QImage img = Shot();
  for (const Probe& p : probes) EXPECT_EQ(Px(img, p.x, p.y), 0x000000u) << p.x << "," << p.y;
  EXPECT_EQ(Px(img, 43, 38), 0xFFFFFFu);  // right and bottom edges excluded
  EXPECT_EQ(Px(img, 67, 38), 0xFFFFFFu);
  EXPECT_EQ(Px(img, 73, 38), 0xFFFFFFu);

  Select({a, b});
  img = Shot();
  for (const Probe& p : probes) EXPECT_EQ(Px(img, p.x, p.y), p.corner ? 0x808080u : 0xFFFFFFu) << p.x << "," << p.y;
  EXPECT_EQ(Px(img, 158, 98), 0x808080u);
}

TEST_F(ObjectBase, CloneIsNamedAfreshLiesLowerOnTopAndTakesOverTheSelection) {
  TBCShapes* s = AddShape(10, 10, 30, 20);
  s->SetLocked(true);
  TBCShapes* other = AddShape(100, 100, 30, 20);
  panel->SetZoom(1.2f);
  Select({s, other});
  RunCommand(s, "Clone");
  ASSERT_EQ(panel->ControlCount(), 3);
  auto* copy = dynamic_cast<TBCShapes*>(panel->Controls().back());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->BoundsRect(), s->BoundsRect().translated(0, 25));
  EXPECT_TRUE(copy->Locked());
  EXPECT_NE(copy->Name(), s->Name());
  EXPECT_TRUE(copy->Name().startsWith("Component"));
  EXPECT_FLOAT_EQ(copy->Zoom(), 1.2f);
  EXPECT_FALSE(copy->ContextCommands().Empty());  // loaded like any object read
  EXPECT_FALSE(panel->IsSelected(s));
  EXPECT_TRUE(panel->IsSelected(copy));
  EXPECT_TRUE(panel->IsSelected(other));

  // An unselected source leaves the selection alone.
  H().RemoveFromSelection(other);
  RunCommand(other, "Clone");
  EXPECT_FALSE(panel->IsSelected(panel->CardObjects().back()));
  EXPECT_EQ(H().Selection(), std::vector<TGGraphicControl*>{copy});
}

TEST_F(ObjectBase, HandlesAreRefittedOnlyAfterTheCurrentEvent) {
  TBCShapes* s = AddShape(20, 30, 40, 10);
  Settle();
  Select({s});
  s->SetBounds(50, 60, 40, 10);
  EXPECT_EQ(Window(), QRect(18, 28, 45, 15));
  Settle();
  EXPECT_EQ(Window(), QRect(48, 58, 45, 15));
}

TEST_F(ObjectBase, MenuIsBuiltWhenItPopsUpAndClosesWhenItsObjectGoes) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  TBCShapes* t = AddShape(60, 10, 40, 20);
  // Asking for the commands makes no widget: objects hold none.
  const int widgets = int(QApplication::allWidgets().size());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s->ContextCommands().Empty());
  EXPECT_EQ(int(QApplication::allWidgets().size()), widgets);

  s->SetLocked(true);
  DoubleClick({20, 15});
  QMenu* menu = panel->ShownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(Captions(menu), Captions(s->ContextCommands()));
  QAction* locked = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Locked") locked = a;
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->isCheckable());
  EXPECT_TRUE(locked->isChecked());
  locked->trigger();
  EXPECT_FALSE(s->Locked());

  // Another object's menu replaces it; deleting that object closes its menu, and
  // an item of it can no longer reach the object.
  t->ShowContextMenu(100, 100);
  QPointer<QMenu> other = panel->ShownMenu();
  ASSERT_TRUE(other);
  EXPECT_NE(other.data(), menu);
  QAction* clone = nullptr;
  for (QAction* a : other->actions())
    if (a->text() == "Clone") clone = a;
  ASSERT_NE(clone, nullptr);
  delete t;
  EXPECT_EQ(panel->ShownMenu(), nullptr);
  EXPECT_FALSE(other->isVisible());
  clone->trigger();
  EXPECT_EQ(panel->ControlCount(), 1);
}
