// The selection handles: window geometry, drags with their timing and snapping,
// keyboard nudges, double-clicks and Shift-clicks.
#include "surface_fixture.h"

using Handles = SurfaceTest;

TEST_F(Handles, WindowCoversTheSelectionWithItsMargin) {
  TBCShapes* a = AddShape(20, 30, 40, 10);
  TBCShapes* b = AddShape(100, 5, 10, 60);
  EXPECT_FALSE(H().isVisible());
  H().AddToSelection(a);
  EXPECT_EQ(Window(), QRect(18, 28, 45, 15));
  EXPECT_TRUE(H().isVisible() && H().isEnabled());
  EXPECT_EQ(panel->ScreenCursor(), Cursors::crGrabHand);
  H().AddToSelection(b);
  EXPECT_EQ(Window(), QRect(18, 3, 95, 65));
  H().AddToSelection(b);  // no duplicates
  EXPECT_EQ(H().SelectionCount(), 2);
  EXPECT_EQ(H().SelectedObjectAt({99, 4}), b);  // grown by 2
  EXPECT_EQ(H().SelectedObjectAt({97, 4}), nullptr);
  EXPECT_EQ(H().Selected(-1), nullptr);
  H().RemoveFromSelection(a);
  EXPECT_EQ(Window(), QRect(98, 3, 15, 65));
  // Placements that select never move objects.
  EXPECT_EQ(a->BoundsRect(), QRect(20, 30, 40, 10));
  H().RemoveFromSelection(b);
  EXPECT_FALSE(H().isVisible());
}

TEST_F(Handles, DragsMoveAndSizeByTheRules) {
  struct Case {
    const char* what;
    QPoint hover, to;  // in handle coordinates; the press is at hover
    bool snap;
    QRect window, object;  // after the release, before the refit
  } cases[] = {
      // The object (20, 30, 40, 10) gives the window (18, 28, 45, 15).
      {"move", {12, 7}, {17, 12}, false, {23, 33, 45, 15}, {25, 35, 40, 10}},
      {"move snapped to 4", {12, 7}, {17, 7}, true, {20, 28, 45, 15}, {22, 30, 40, 10}},
      {"bottom-right", {44, 14}, {52, 22}, false, {18, 28, 52, 22}, {20, 30, 47, 17}},
      {"top-left", {0, 0}, {-6, -3}, false, {12, 25, 51, 18}, {14, 27, 46, 13}},
      {"right edge shrinks to 5", {43, 7}, {0, 7}, false, {18, 28, 5, 15}, {20, 30, 0, 10}},
      {"bottom edge", {22, 13}, {22, 23}, false, {18, 28, 45, 24}, {20, 30, 40, 19}},
      // The pointer stays on the panel; the window may still overhang its edge.
      {"pointer clamped to the panel", {12, 7}, {-100, -100}, false, {-12, -7, 45, 15}, {-10, -5, 40, 10}},
  };
  for (const Case& c : cases) {
    panel->ClearObjects();
    TBCShapes* s = AddShape(20, 30, 40, 10);
    panel->SetSnapToGrid(c.snap);
    Select({s});
    const QPoint origin = Window().topLeft();
    Move(origin + c.hover);  // hovering picks the zone
    Press(origin + c.hover);
    now += 20;
    Move(origin + c.to);
    EXPECT_EQ(s->BoundsRect(), QRect(20, 30, 40, 10)) << c.what << ": only the outline moves";
    EXPECT_FALSE(H().Outlines().empty()) << c.what;
    now += 200;
    Release(origin + c.to);
    EXPECT_EQ(Window(), c.window) << c.what;
    EXPECT_EQ(s->BoundsRect(), c.object) << c.what;
    EXPECT_TRUE(H().Outlines().empty()) << c.what;
    panel->SetSnapToGrid(false);
  }
}

TEST_F(Handles, QuickClicksLockedObjectsAndTheTenMillisecondStart) {
  TBCShapes* a = AddShape(20, 30, 40, 10);
  TBCShapes* b = AddShape(100, 30, 40, 10);
  b->SetLocked(true);
  Select({a, b});
  // Released within 150 ms: nothing moves, whatever the pointer did.
  Press({60, 35});
  now += 5;
  Move({66, 40});
  now += 100;
  Release({66, 40});
  EXPECT_EQ(a->BoundsRect(), QRect(20, 30, 40, 10));

  // A longer drag moves the unlocked object only.
  Drag({60, 35}, {70, 45});
  EXPECT_EQ(a->BoundsRect(), QRect(30, 40, 40, 10));
  EXPECT_EQ(b->BoundsRect(), QRect(100, 30, 40, 10));
  Settle();
  EXPECT_EQ(Window(), QRect(28, 28, 115, 25));  // refitted over both

  // Pressing an unselected object selects it; the drag starts once 10 ms have passed,
  // at the point where the pointer then is.
  TBCShapes* c = AddShape(200, 100, 30, 20);
  Move({250, 150});
  Press({210, 110});
  EXPECT_EQ(H().Selection(), std::vector<TGGraphicControl*>{c});
  Move({215, 110});  // too early: no drag yet
  EXPECT_FALSE(H().Dragging());
  now += 11;
  Move({220, 110});
  EXPECT_TRUE(H().Dragging());
  Move({230, 120});
  now += 200;
  Release({230, 120});
  EXPECT_EQ(c->BoundsRect(), QRect(210, 110, 30, 20));
}

TEST_F(Handles, ArrowsNudgeShiftArrowsSizeOneObject) {
  TBCShapes* a = AddShape(20, 30, 12, 10);
  Select({a});
  for (int i = 0; i < 5; ++i) QTest::keyClick(&H(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(a->BoundsRect(), QRect(20, 30, 9, 10));  // stops at 9
  Settle();
  QTest::keyClick(&H(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(a->Width(), 9);  // also after the handles were refitted
  QTest::keyClick(&H(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(a->BoundsRect(), QRect(20, 30, 9, 11));

  // The outline shows while the key is down; the objects move on release.
  QTest::keyPress(&H(), Qt::Key_Right);
  QTest::keyPress(&H(), Qt::Key_Right);
  EXPECT_EQ(a->Left(), 20);
  ASSERT_EQ(H().Outlines().size(), 1u);
  EXPECT_EQ(H().Outlines()[0], (TGRect{22, 30, 31, 41}));
  QTest::keyRelease(&H(), Qt::Key_Right);
  EXPECT_EQ(a->BoundsRect(), QRect(22, 30, 9, 11));

  // Two objects: Shift+Left moves both; the panel's edges stop them.
  TBCShapes* b = AddShape(0, 100, 10, 10);
  Select({a, b});
  QTest::keyClick(&H(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(a->BoundsRect(), QRect(22, 30, 9, 11));  // the union is at the left edge already
  QTest::keyClick(&H(), Qt::Key_Up);
  EXPECT_EQ(a->Top(), 29);
  EXPECT_EQ(b->Top(), 99);
  Select({b});
  b->SetLeft(290);
  Settle();
  QTest::keyClick(&H(), Qt::Key_Right);
  EXPECT_EQ(b->Left(), 290);  // right edge at the panel's width
  QTest::keyClick(&H(), Qt::Key_Left);
  EXPECT_EQ(b->Left(), 289);
}

TEST_F(Handles, HoverZonesSetModeAndCursor) {
  TBCShapes* a = AddShape(50, 50, 100, 60);
  Select({a});
  const QPoint o = Window().topLeft();  // window 105 x 65
  struct Case { QPoint at; int mode, cursor; } cases[] = {
      {{3, 3}, 1, Cursors::crSizeNWSE}, {{104, 64}, 4, Cursors::crSizeNWSE}, {{100, 2}, 2, Cursors::crSizeNESW},
      {{2, 60}, 3, Cursors::crSizeNESW}, {{52, 2}, 5, Cursors::crSizeNS}, {{52, 60}, 7, Cursors::crSizeNS},
      {{2, 32}, 6, Cursors::crSizeWE}, {{103, 32}, 8, Cursors::crSizeWE}, {{40, 30}, 0, Cursors::crGrabHand},
  };
  for (const Case& c : cases) {
    Move(o + c.at);
    EXPECT_EQ(H().SizingMode(), c.mode) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(panel->ScreenCursor(), c.cursor) << c.at.x() << "," << c.at.y();
  }
  // With two objects there are no zones.
  TBCShapes* b = AddShape(200, 150, 10, 10);
  H().AddToSelection(b);
  Move(Window().topLeft() + QPoint(2, 2));
  EXPECT_EQ(H().SizingMode(), 0);
}

TEST_F(Handles, DoubleClickEditsOrShowsTheMenuShiftClickDeselects) {
  TBCShapes* a = AddShape(20, 30, 40, 10);
  TBCShapes* b = AddShape(100, 30, 40, 10);
  int edits = 0;
  a->OnEditRequest = [&](TGGraphicControl* o, QObject* sender) {
    EXPECT_EQ(o, a);
    EXPECT_EQ(sender, &H());
    ++edits;
  };
  Select({a});
  DoubleClick({40, 35});
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(a->BoundsRect(), QRect(20, 30, 40, 10));
  Select({b});
  DoubleClick({120, 35});
  ASSERT_NE(panel->ShownMenu(), nullptr);
  EXPECT_TRUE(panel->ShownMenu()->isVisible());
  EXPECT_EQ(panel->ShownMenuObject(), b);
  panel->ShownMenu()->hide();
  Select({a, b});
  DoubleClick({40, 35});
  EXPECT_EQ(edits, 1);  // not with several selected

  // Shift-click on the handles takes the object under the pointer out.
  Select({a, b});
  Press({110, 35}, Qt::LeftButton, Qt::ShiftModifier);
  Release({110, 35}, Qt::ShiftModifier);
  EXPECT_EQ(H().Selection(), std::vector<TGGraphicControl*>{a});
  EXPECT_EQ(b->BoundsRect(), QRect(100, 30, 40, 10));

  // A right press on the only selected object opens its menu, elsewhere the panel's.
  Select({a});
  Press({40, 35}, Qt::RightButton);
  Release({40, 35});
  ASSERT_NE(panel->ShownMenu(), nullptr);
  EXPECT_TRUE(panel->ShownMenu()->isVisible());
  EXPECT_EQ(panel->ShownMenuObject(), a);
  panel->ShownMenu()->hide();
  Select({a, b});
  Press({80, 35}, Qt::RightButton);  // on the handles, between the objects
  Release({80, 35});
  ASSERT_NE(panel->ShownMenu(), nullptr);
  EXPECT_TRUE(panel->ShownMenu()->isVisible());
  EXPECT_EQ(panel->ShownMenuObject(), nullptr);
  EXPECT_EQ(Captions(panel->ShownMenu()).value(0), "Bring To Front");
  panel->ShownMenu()->hide();
}

TEST_F(Handles, ShiftClickThatEmptiesTheSelectionEndsTheDrag) {
  TBCShapes* a = AddShape(20, 30, 40, 10);
  TBCShapes* b = AddShape(150, 100, 40, 10);
  // Real events through the window: Qt picks the receiver of every one.
  QWindow* p = panel->windowHandle();
  ASSERT_NE(p, nullptr);
  auto click = [&](QPoint at, Qt::KeyboardModifiers m) {
    QTest::mousePress(p, Qt::LeftButton, m, at);
    now += 50;
    QTest::mouseRelease(p, Qt::LeftButton, m, at);
    now += 500;
  };
  click({40, 35}, {});
  ASSERT_EQ(H().Selection(), std::vector<TGGraphicControl*>{a});
  click({40, 35}, Qt::ShiftModifier);  // the only selected object leaves the selection
  EXPECT_EQ(panel->SelectionCount(), 0);
  EXPECT_FALSE(H().Dragging());
  EXPECT_TRUE(H().BandRect().isEmpty());

  // The next drag of another object goes exactly as far as the pointer.
  QTest::mouseMove(p, {160, 105});
  QTest::mousePress(p, Qt::LeftButton, {}, {160, 105});
  ASSERT_EQ(H().Selection(), std::vector<TGGraphicControl*>{b});
  now += 20;
  QTest::mouseMove(p, {161, 105});
  QTest::mouseMove(p, {200, 125});
  now += 200;
  QTest::mouseRelease(p, Qt::LeftButton, {}, {200, 125});
  EXPECT_EQ(b->BoundsRect(), QRect(189, 120, 40, 10));
  EXPECT_EQ(a->BoundsRect(), QRect(20, 30, 40, 10));
}
