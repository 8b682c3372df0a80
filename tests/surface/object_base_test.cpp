// The card object base on a real panel: its menu and handlers, zoom, markers,
// cloning and the queued handle refresh.
#include "surface_fixture.h"

using ObjectBase = SurfaceTest;

TEST_F(ObjectBase, MenuHasTheCommonItemsFirstAndItsHandlersAct) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  const QStringList base = {"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Clone", "-", "Locked",
                            "Unselectable", "-", "Center Vertically", "Center Horizontally"};
  EXPECT_EQ(Captions(s->ContextMenu()).mid(0, base.size()), base);

  // Locked toggles with its check mark; the check follows the setter too.
  Item(s->ContextMenu(), "Locked")->trigger();
  EXPECT_TRUE(s->Locked());
  EXPECT_TRUE(s->LockedItem()->isChecked());
  s->SetLocked(false);
  EXPECT_FALSE(s->LockedItem()->isChecked());

  // Unselectable leaves the selection at once.
  Select({s});
  Item(s->ContextMenu(), "Unselectable")->trigger();
  EXPECT_TRUE(s->Unselectable());
  EXPECT_EQ(panel->SelectionCount(), 0);
  H().AddToSelection(s);
  EXPECT_EQ(panel->SelectionCount(), 0);

  // Z-order items: Send To Back also clears the selection.
  TBCShapes* t = AddShape(60, 10, 20, 20);
  s->SetUnselectable(false);
  Item(s->ContextMenu(), "Bring To Front")->trigger();
  EXPECT_EQ(panel->IndexOfControl(s), 1);
  Select({t});
  Item(s->ContextMenu(), "Send To Back")->trigger();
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
  Item(d->ContextMenu(), "Delete")->trigger();
  EXPECT_EQ(panel->ControlCount(), 3);
  EXPECT_EQ(panel->SelectionCount(), 2);
  // A selected one takes the whole selection with it, locked or not.
  a->SetLocked(true);
  Item(b->ContextMenu(), "Delete")->trigger();
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls()[0], c);
  EXPECT_EQ(panel->SelectionCount(), 0);
  EXPECT_FALSE(H().isVisible());
  Settle();  // the deleted objects' menus go once the event loop runs
}

TEST_F(ObjectBase, CentringTruncatesHalves) {
  struct Case { int w, h, left, top; } cases[] = {{40, 11, 130, 95}, {41, 10, 130, 95}, {300, 200, 0, 0}};
  for (const Case& k : cases) {
    TBCShapes* s = AddShape(3, 3, k.w, k.h);
    Item(s->ContextMenu(), "Center Vertically")->trigger();
    Item(s->ContextMenu(), "Center Horizontally")->trigger();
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
  Item(s->ContextMenu(), "Clone")->trigger();
  ASSERT_EQ(panel->ControlCount(), 3);
  auto* copy = dynamic_cast<TBCShapes*>(panel->Controls().back());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->BoundsRect(), s->BoundsRect().translated(0, 25));
  EXPECT_TRUE(copy->Locked());
  EXPECT_NE(copy->Name(), s->Name());
  EXPECT_TRUE(copy->Name().startsWith("Component"));
  EXPECT_FLOAT_EQ(copy->Zoom(), 1.2f);
  ASSERT_NE(copy->ContextMenu(), nullptr);
  EXPECT_FALSE(panel->IsSelected(s));
  EXPECT_TRUE(panel->IsSelected(copy));
  EXPECT_TRUE(panel->IsSelected(other));

  // An unselected source leaves the selection alone.
  H().RemoveFromSelection(other);
  Item(other->ContextMenu(), "Clone")->trigger();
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
