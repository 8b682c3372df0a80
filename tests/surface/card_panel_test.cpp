// The card panel: its own pixels, the band, the tools, the context menu, keys,
// zoom and card files.
#include <QFile>
#include <QTemporaryDir>

#include "document/card_file.h"
#include "platform/application_folder.h"
#include "platform/exceptions.h"
#include "surface/zoom_scope.h"
#include "surface_fixture.h"

using CardPanel = SurfaceTest;

TEST_F(CardPanel, CardOutlineAndGridPixels) {
  // The card is 300 by 200; gs4x4 puts grid dots every 4 pixels from (2,2) and gs8x8 every 8, so
  // (6,2) is a dot on the first grid and not on the second, and on the ellipse (146,98) = (2+8*18,
  // 2+8*12) is a dot while (147,98) is not.
  const QRgb white = 0xFFFFFF, black = 0x000000, green = 0x008000;
  struct Case {
    TLabelShapeType shape;
    TGridSize grid;
    std::vector<std::tuple<int, int, QRgb>> pixels;
  } cases[] = {
      {lsRectangle, gs4x4, {{0, 0, black}, {299, 199, black}, {150, 0, black}, {2, 2, green}, {6, 2, green},
                            {6, 6, green}, {3, 2, white}, {4, 4, white}, {298, 198, green}}},
      {lsRectangle, gs8x8, {{2, 2, green}, {6, 2, white}, {10, 10, green}, {10, 6, white}}},
      // Round corners: the corner pixel is off the card, so neither outline nor grid.
      {lsRoundRect, gs4x4, {{0, 0, white}, {150, 0, black}, {0, 100, black}, {2, 2, white}, {151, 2, white},
                            {150, 2, green}, {150, 10, green}}},
      {lsEllipse, gs8x8, {{0, 0, white}, {10, 10, white}, {146, 98, green}, {147, 98, white}}},
  };
  panel->SetDrawOutline(true);
  panel->SetShowGrid(true);
  for (const Case& c : cases) {
    panel->SetShape(c.shape);
    panel->SetGridSize(c.grid);
    const QImage img = Shot();
    for (auto [x, y, rgb] : c.pixels)
      EXPECT_EQ(Px(img, x, y), rgb) << "shape " << c.shape << " grid " << c.grid << " at " << x << "," << y;
  }
  // No grid, no outline: a white card.
  panel->SetShowGrid(false);
  panel->SetDrawOutline(false);
  QImage img = Shot();
  EXPECT_EQ(Px(img, 150, 0), white);
  EXPECT_EQ(Px(img, 2, 2), white);

  // Background art is stretched over the card and clipped to its shape.
  QImage art(3, 2, QImage::Format_RGB32);
  art.fill(qRgb(255, 0, 0));
  art.setPixel(2, 1, qRgb(0, 0, 255));
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetImage(art);
  panel->ColorPicture()->SetGraphic(std::move(bitmap));
  panel->SetShape(lsRoundRect);
  panel->SetShowGrid(true);
  img = Shot();
  EXPECT_EQ(Px(img, 0, 0), white);          // off the rounded card
  // (100,10) lies between grid dots, because (100-2)/4 is not whole, so it shows the art's red
  // unchanged; (98,98) is a dot, and 0x008000 AND 0xFF0000 is zero.
  EXPECT_EQ(Px(img, 100, 10), 0xFF0000u);
  EXPECT_EQ(Px(img, 250, 150), 0x0000FFu);  // the last source pixel covers the last third
  EXPECT_EQ(Px(img, 98, 98), 0x000000u);    // green dot AND red
  panel->ClearColorPicture();
  EXPECT_EQ(Px(Shot(), 100, 10), white);
}

TEST_F(CardPanel, BandIsADottedXorOutlineThatFollowsThePointer) {
  Press({20, 20});
  QImage img = Shot();
  EXPECT_EQ(Px(img, 20, 20), 0xFFFFFFu);  // nothing until the pointer moves
  Move({120, 80});
  img = Shot();
  int dark = 0;
  // The band's top edge runs along y = 20 from x 20 to 119, which is 100 pixels, so a dotted line
  // inverts roughly half of them.
  for (int x = 20; x < 120; ++x) dark += Px(img, x, 20) == 0;
  EXPECT_GT(dark, 30);  // dotted: about every other pixel inverted
  EXPECT_LT(dark, 70);
  EXPECT_EQ(Px(img, 60, 50), 0xFFFFFFu);  // clear inside
  Move({60, 40});
  img = Shot();
  dark = 0;
  // After shrinking to (60,40), every pixel from x 61 onwards must be white again, so the larger
  // outline has to be removed before the new one is drawn.
  for (int x = 61; x < 120; ++x) dark += Px(img, x, 20) == 0;
  EXPECT_EQ(dark, 0);  // the old band is gone
  Release({60, 40});
  img = Shot();
  dark = 0;
  for (int x = 20; x < 60; ++x) dark += Px(img, x, 20) == 0;
  EXPECT_EQ(dark, 0);
  EXPECT_FALSE(panel->Banding());
}

TEST_F(CardPanel, BandSelectsByOverlapAndShiftToggles) {
  // a spans x 10 to 49 and y 10 to 29, so the first band, starting at (45,25), touches only its
  // corner.
  TBCShapes* a = AddShape(10, 10, 40, 20);
  TBCShapes* b = AddShape(100, 10, 40, 20);
  TBCShapes* c = AddShape(200, 10, 40, 20);
  TBCShapes* u = AddShape(100, 100, 40, 20);
  u->SetUnselectable(true);
  struct Step {
    QPoint from, to;
    Qt::KeyboardModifiers mods;
    std::vector<TBCShapes*> selected;
  };
  // The steps build on each other: without Shift a band replaces the selection, and with Shift
  // each object it touches is toggled.
  const Step steps[] = {
      {{45, 25}, {60, 60}, {}, {a}},                          // one corner of a is enough
      {{90, 0}, {250, 40}, Qt::ShiftModifier, {a, c, b}},    // shift keeps a, adds the rest
      {{95, 5}, {150, 15}, Qt::ShiftModifier, {a, c}},       // shift over a selected object drops it
      {{0, 0}, {299, 199}, {}, {c, b, a}},                   // top of the z-order first; u refused
      {{280, 150}, {290, 160}, {}, {}},                       // nothing under the band clears
  };
  for (const Step& s : steps) {
    Press(s.from, Qt::LeftButton, s.mods);
    Move(s.to, s.mods);
    Release(s.to, s.mods);
    std::vector<TGGraphicControl*> expected(s.selected.begin(), s.selected.end());
    EXPECT_EQ(H().Selection(), expected) << s.from.x() << "," << s.from.y();
  }
  // Pressing on the unselectable object starts a band instead of selecting it.
  Press({110, 110});
  EXPECT_TRUE(panel->Banding());
  Move({115, 115});
  Release({115, 115});
  EXPECT_EQ(panel->SelectionCount(), 0);
}

TEST_F(CardPanel, DrawingToolsCreateObjectsOfTheirMinimumSize) {
  std::vector<std::pair<QString, QRect>> edited;
  panel->OnEditNewObject = [&](TGGraphicControl* o, TLPanelState) { edited.push_back({o->ClassName(), o->BoundsRect()}); };
  std::vector<TGRect> dropped;
  panel->DroppedObjectEvent = [&](const TGRect& r) { dropped.push_back(r); };
  struct Case {
    TLPanelState tool;
    QPoint from, to;
    QString cls;
    QRect bounds;
    TLPanelState after;
  } cases[] = {
      {psRectangle, {10, 10}, {13, 13}, "TBCShapes", {10, 10, 50, 15}, psRectangle},  // 25-pixel rule
      {psLabel, {20, 40}, {50, 52}, "TGBusinessCardLabel", {20, 40, 30, 15}, psLabel},
      {psLine, {100, 100}, {60, 60}, "TGLineShape", {60, 60, 40, 40}, psLine},           // normalised band
      {psImage, {5, 150}, {45, 190}, "TGImage", {5, 150, 40, 40}, psPointing},
      // (A SuperText fits its height to its text once painted; the SuperShape keeps the band.)
      {psSuperShape, {150, 20}, {200, 60}, "TSuperShape", {150, 20, 50, 40}, psPointing},
  };
  for (const Case& c : cases) {
    panel->SetPanelState(c.tool);
    EXPECT_EQ(panel->ScreenCursor(), Cursors::crDrag);
    Press(c.from);
    Move(c.to);
    Release(c.to);
    ASSERT_FALSE(edited.empty());
    EXPECT_EQ(edited.back().first, c.cls);
    EXPECT_EQ(edited.back().second, c.bounds) << c.cls.toStdString();
    EXPECT_EQ(panel->PanelState(), c.after) << c.cls.toStdString();
    panel->SetPanelState(psPointing);
  }
  ASSERT_EQ(dropped.size(), 5u);
  // The dropped event records the band's own corners, (10,10) and (13,13), before the minimum size
  // is applied.
  EXPECT_EQ(dropped[0], (TGRect{10, 10, 13, 13}));  // the band as drawn
  auto objects = panel->CardObjects();
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0]->Name(), "Special1");
  EXPECT_EQ(objects[4]->Name(), "Special5");
  // The rectangle tool sets Shape to stRectangle and the line tool sets LineStyle to stVertical,
  // read through the class's property information.
  EXPECT_EQ(objects[0]->ClassInfo().FindProperty("Shape")->GetOrd(*objects[0]), int(stRectangle));
  EXPECT_EQ(objects[2]->ClassInfo().FindProperty("LineStyle")->GetOrd(*objects[2]), int(stVertical));
  EXPECT_EQ(objects[1]->ClassInfo().FindProperty("Caption")->GetStr(*objects[1]), "Text");
  EXPECT_FALSE(objects[3]->ContextCommands().Empty());  // loaded: it has its menu
  EXPECT_TRUE(panel->HasComplexObjects());
  // A drawing drag may start over an object, even a selected one.
  Select({objects[0]});
  panel->SetPanelState(psEllipse);
  Press({20, 15});
  Move({80, 45});
  Release({80, 45});
  EXPECT_EQ(panel->CardObjects().size(), 6u);
  EXPECT_EQ(panel->CardObjects().back()->BoundsRect(), QRect(20, 15, 60, 30));
}

TEST_F(CardPanel, ContextMenuEnablingFollowsSelectionChildrenAndClipboard) {
  auto enabled = [&] { return EnabledCaptions(panel->ContextCommands()); };
  // Removing the file first keeps Paste disabled at the start, whatever an earlier run left
  // behind.
  QFile::remove(panel->ClipboardFile());
  EXPECT_EQ(enabled(), QStringList({"Mark All Selectable", "Mark All Unselectable", "Select All"}));
  TBCShapes* s = AddShape(10, 10, 20, 20);
  // Lock All becomes enabled once an object exists; the selection items become enabled only after
  // Select.
  EXPECT_TRUE(enabled().contains("Lock All"));
  EXPECT_FALSE(enabled().contains("Delete"));
  Select({s});
  for (const char* item : {"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Align Left", "Align Right",
                           "Align Tops", "Align Bottoms", "Center Vertically", "Center Horizontally", "Font"})
    EXPECT_TRUE(enabled().contains(item)) << item;
  EXPECT_FALSE(enabled().contains("Paste"));
  QFile f(panel->ClipboardFile());
  // An empty file is enough to enable Paste.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(enabled().contains("Paste"));

  // A right press on the empty card opens the menu, items and enabling as listed.
  Press({200, 150}, Qt::RightButton);
  Release({200, 150});
  QMenu* shown = panel->ShownMenu();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(Captions(shown),
            QStringList({"Bring To Front", "Send To Back", "-", "Cut", "Copy", "Paste", "-", "Delete", "-",
                         "Align Left", "Align Right", "Align Tops", "Align Bottoms", "-", "Center Vertically",
                         "Center Horizontally", "-", "Lock All", "Unlock All", "-", "Mark All Selectable",
                         "Mark All Unselectable", "Select All", "-", "Font"}));
  QStringList shownEnabled;
  for (QAction* a : shown->actions())
    if (!a->isSeparator() && a->isEnabled()) shownEnabled << a->text();
  // The shown menu's enabled items match the command list's, in the same order.
  EXPECT_EQ(shownEnabled, enabled());
  // Its items run the panel's commands: "Delete" takes the selection.
  for (QAction* a : shown->actions())
    if (a->text() == "Delete") a->trigger();
  EXPECT_EQ(panel->ControlCount(), 0);
  shown->hide();
  // The panel removes the clipboard files when it goes.
  panel.reset();
  EXPECT_FALSE(QFile::exists(ApplicationFolder() + "Clipbrd.tmp"));
}

TEST_F(CardPanel, ArrangeCommandsMoveLockedObjectsToo) {
  // Worked: AlignLeft and AlignTops move b to a's 10; AlignRight moves a's right edge, 30, to b's
  // 55, giving left 35; AlignBottoms moves a's bottom, 18, to b's 70, giving top 62; the centre
  // commands centre each object on the 300 by 200 card by itself, so a's top is (200-8)/2 = 96 and
  // b's left, (300-5)/2 = 147.5, becomes 148.
  struct Case {
    const char* item;
    QRect a, b;  // after, from a = (10, 10, 20, 8) locked and b = (50, 40, 5, 30)
  } cases[] = {
      {"AlignLeft", {10, 10, 20, 8}, {10, 40, 5, 30}},
      {"AlignRight", {35, 10, 20, 8}, {50, 40, 5, 30}},
      {"AlignTops", {10, 10, 20, 8}, {50, 10, 5, 30}},
      {"AlignBottoms", {10, 62, 20, 8}, {50, 40, 5, 30}},
      {"CenterVertically", {10, 96, 20, 8}, {50, 85, 5, 30}},
      {"CenterHorizontally", {140, 10, 20, 8}, {148, 40, 5, 30}},
  };
  for (const Case& c : cases) {
    TBCShapes* a = AddShape(10, 10, 20, 8);
    TBCShapes* b = AddShape(50, 40, 5, 30);
    a->SetLocked(true);
    Select({a, b});
    Settle();
    // Settling before the reset means only the command's own changes are counted.
    changes = 0;
    RunCommand(panel->ContextCommands(), c.item);
    EXPECT_EQ(a->BoundsRect(), c.a) << c.item;
    EXPECT_EQ(b->BoundsRect(), c.b) << c.item;
    EXPECT_GT(changes, 0) << c.item;
    // Clearing the objects lets each case start from the same two fresh objects.
    panel->ClearObjects();
  }
}

TEST_F(CardPanel, ZOrderLockingSelectabilityAndSelectAll) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  TBCShapes* c = AddShape(70, 10, 20, 20);
  Select({c, a});
  RunCommand(panel->ContextCommands(), "SendToBack");
  // Sending c and a back puts them below b, with a beneath c, and clears the selection; bringing a
  // and b forward keeps both selected and puts them above c in their old order.
  EXPECT_EQ(panel->Controls(), (std::vector<TControl*>{a, c, b}));
  EXPECT_EQ(panel->SelectionCount(), 0);
  Select({a, b});
  RunCommand(panel->ContextCommands(), "BringToFront");
  EXPECT_EQ(panel->Controls(), (std::vector<TControl*>{c, a, b}));
  EXPECT_EQ(panel->SelectionCount(), 2);

  RunCommand(panel->ContextCommands(), "LockAll");
  EXPECT_TRUE(a->Locked() && b->Locked() && c->Locked());
  RunCommand(panel->ContextCommands(), "UnlockAll");
  EXPECT_FALSE(a->Locked() || b->Locked() || c->Locked());
  RunCommand(panel->ContextCommands(), "MarkAllUnselectable");
  EXPECT_EQ(panel->SelectionCount(), 0);
  // With every object unselectable, Select All selects nothing; later it selects in the order of
  // Controls(), c, a, b.
  RunCommand(panel->ContextCommands(), "SelectAll");
  EXPECT_EQ(panel->SelectionCount(), 0);
  b->SetUnselectable(false);
  RunCommand(panel->ContextCommands(), "SelectAll");
  EXPECT_EQ(H().Selection(), std::vector<TGGraphicControl*>{b});
  RunCommand(panel->ContextCommands(), "MarkAllSelectable");
  RunCommand(panel->ContextCommands(), "SelectAll");
  EXPECT_EQ(H().Selection(), (std::vector<TGGraphicControl*>{c, a, b}));
}

TEST_F(CardPanel, KeysAndClipboardCommands) {
  std::vector<QString> calls;
  // The clipboard hooks are replaced by recorders, so each entry shows which hook ran and how many
  // objects were selected at that moment.
  panel->Clipboard.SaveSelection = [&](TGBasePanel& p) { calls.push_back(QString("selection %1").arg(p.SelectionCount())); };
  panel->Clipboard.SaveObject = [&](TGBasePanel&, TGGraphicControl* o) { calls.push_back("object " + o->Name()); };
  panel->Clipboard.LoadWithOffset = [&](TGBasePanel&) { calls.push_back("paste"); };
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  TBCShapes* c = AddShape(70, 10, 20, 20);
  Select({a, b});
  QTest::keyClick(&H(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&H(), Qt::Key_V, Qt::ControlModifier);
  // now is the fixture's clock, moved by hand: the paste 500 ms after the first is dropped, and
  // the one 1200 ms after that goes through.
  now += 500;
  QTest::keyClick(&H(), Qt::Key_V, Qt::ControlModifier);  // within a second of the last paste: ignored
  now += 1200;
  QTest::keyClick(&H(), Qt::Key_V, Qt::ControlModifier);
  RunCommand(c, "Copy");  // an unselected object alone
  // The cut saves a and b through the selection hook and then removes them, leaving only c.
  RunCommand(a, "Cut");   // a selected one: the whole selection
  EXPECT_EQ(calls, (std::vector<QString>{"selection 2", "paste", "paste", "object " + c->Name(), "selection 2"}));
  EXPECT_EQ(panel->CardObjects(), std::vector<TGGraphicControl*>{c});

  Select({c});
  QTest::keyClick(&H(), Qt::Key_Delete);
  EXPECT_EQ(panel->ControlCount(), 0);

  // Without a clipboard a cut keeps the objects.
  panel->Clipboard = {};
  TBCShapes* d = AddShape(10, 10, 20, 20);
  Select({d});
  QTest::keyClick(&H(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(panel->ControlCount(), 1);
}

TEST_F(CardPanel, ZoomScalesPanelAndObjectsAndSavingWritesUnzoomedBounds) {
  TBCShapes* a = AddShape(19, 10, 33, 21);
  TGLineShape* line = new TGLineShape(panel->ObjectOwner());
  line->SetParent(panel.get());
  line->SetBounds(100, 50, 19, 40);
  line->Loaded();
  Settle();
  changes = 0;
  // At 1.3 each value is multiplied and rounded: 19 gives 24.7 and so 25, 10 gives 13, 33 gives
  // 42.9 and so 43, 21 gives 27.3 and so 27; the 300 by 200 panel becomes 390 by 260.
  panel->SetZoom(1.3f);
  EXPECT_EQ(changes, 0);  // rescaling is no change of the card
  EXPECT_EQ(panel->size(), QSize(390, 260));
  EXPECT_EQ(a->BoundsRect(), QRect(25, 13, 43, 27));
  // The line's zoomed bounds are recorded instead of computed, so they can be compared after the
  // save.
  const QRect lineAt13 = line->BoundsRect();

  QTemporaryDir dir;
  const QString file = dir.filePath("card.QLT");
  // The file holds the unzoomed bounds, which the second panel reads back, yet this panel stays at
  // 1.3 with the same zoomed bounds and no change counted.
  panel->SaveCardFile(file);
  EXPECT_FLOAT_EQ(panel->Zoom(), 1.3f);
  EXPECT_EQ(panel->size(), QSize(390, 260));
  EXPECT_EQ(a->BoundsRect(), QRect(25, 13, 43, 27));
  EXPECT_EQ(line->BoundsRect(), lineAt13);  // no drift from zooming out and back
  EXPECT_EQ(changes, 0);

  // While printing, objects raise no change notifications.
  panel->SetPrinting(true);
  a->SetLeft(30);
  EXPECT_EQ(changes, 0);
  panel->SetPrinting(false);
  a->SetLeft(25);
  EXPECT_EQ(changes, 1);

  TGBusinessCardPanel32 other;
  other.LoadCardFile(file);
  auto objects = other.CardObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->BoundsRect(), QRect(19, 10, 33, 21));
  EXPECT_EQ(objects[1]->BoundsRect(), QRect(100, 50, 19, 40));
  EXPECT_FALSE(objects[1]->ContextCommands().Empty());  // read objects are loaded
  // A missing file neither empties the panel nor throws out of the test.
  other.LoadCardFile(dir.filePath("missing.QLT"));
  EXPECT_EQ(other.ControlCount(), 2);
}

TEST_F(CardPanel, StrayAndClampedObjects) {
  // On the 300 by 200 card, clamping moves x 285 and x 291 both to 280, putting the right edge at
  // 300, and y 191 to 190, and leaves the zero-width object alone; deleting strays keeps x 285 and
  // drops y 191, x 291 and the zero-width object.
  struct Case { QRect bounds; bool kept; QRect clamped; } cases[] = {
      {{10, 10, 20, 20}, true, {10, 10, 20, 20}},
      {{10, 191, 20, 20}, false, {10, 190, 20, 20}},
      {{285, 10, 20, 20}, true, {280, 10, 20, 20}},
      {{291, 10, 20, 20}, false, {280, 10, 20, 20}},
      {{10, 10, 0, 20}, false, {10, 10, 0, 20}},
  };
  for (const Case& c : cases) AddShape(c.bounds.x(), c.bounds.y(), c.bounds.width(), c.bounds.height());
  panel->ClampObjects();
  auto objects = panel->CardObjects();
  // Clamping removes nothing, so each object lines up with its case by index.
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->BoundsRect(), cases[i].clamped) << i;
  panel->ClearObjects();
  for (const Case& c : cases) AddShape(c.bounds.x(), c.bounds.y(), c.bounds.width(), c.bounds.height());
  panel->DeleteStrayObjects();
  std::vector<QRect> left, expected;
  for (auto* o : panel->CardObjects()) left.push_back(o->BoundsRect());
  for (const Case& c : cases)
    if (c.kept) expected.push_back(c.bounds);
  EXPECT_EQ(left, expected);
}

TEST_F(CardPanel, GridSizeReachesTheHandlesAndSnapsOnlyWhenSnapping) {
  // The grid size reaches GridX and GridY, and a later size change leaves snapping as it was set.
  panel->SetGridSize(gs8x8);
  panel->SetSnapToGrid(true);
  EXPECT_EQ(H().GridX(), 8);
  panel->SetGridSize(gs4x4);
  EXPECT_EQ(H().GridX(), 4);
  EXPECT_EQ(H().GridY(), 4);
  EXPECT_TRUE(H().SnapToGrid());
  panel->SetSnapToGrid(false);
  panel->SetGridSize(gs8x8);
  EXPECT_FALSE(H().SnapToGrid());
  // A move with snapping off lands where it was dropped.
  TBCShapes* s = AddShape(21, 21, 40, 10);
  Select({s});
  // The pointer moves 3 right and 3 down, and the shape moves by exactly that, from (21,21) to
  // (24,24).
  Drag({40, 25}, {43, 28});
  EXPECT_EQ(s->BoundsRect(), QRect(24, 24, 40, 10));
}

namespace {
// Records what the panel hands to its objects.
class Probe : public TGGraphicControl {
 public:
  using TGGraphicControl::TGGraphicControl;
  // Collects the name of each font the panel applies, so the test can see which objects received
  // the Font command.
  void ApplyFont(TFont* font) override { fonts << font->Name(); }
  QStringList fonts;
};
}  // namespace

TEST_F(CardPanel, FontCommandGoesToEverySelectedObject) {
  ScriptedUi ui;
  auto* a = new Probe(panel->ObjectOwner());
  auto* b = new Probe(panel->ObjectOwner());
  auto* c = new Probe(panel->ObjectOwner());
  for (Probe* p : {a, b, c}) {
    p->SetParent(panel.get());
    // IndexOfControl gives 0, 1 and 2 here, placing the probes at x 10, 50 and 90 without overlap.
    p->SetBounds(10 + 40 * panel->IndexOfControl(p), 10, 30, 20);
  }
  Select({a, c});
  // The answer renames the offered font and accepts it, so the panel goes on to apply it.
  ui.fontAnswers.push_back([](TFont& f) {
    f.SetName("Liberation Serif");
    return true;
  });
  RunCommand(panel->ContextCommands(), "Font");
  EXPECT_EQ(a->fonts, QStringList{"Liberation Serif"});
  EXPECT_TRUE(b->fonts.isEmpty());
  EXPECT_EQ(c->fonts, QStringList{"Liberation Serif"});
  RunCommand(panel->ContextCommands(), "Font");  // cancelled: nothing applied
  // By now fontAnswers is empty, and ScriptedUi answers false when its queue is empty.
  EXPECT_EQ(a->fonts.size(), 1);
}

TEST_F(CardPanel, CursorsFollowThePointerAndTheTool) {
  AddShape(100, 100, 40, 20);
  // The shape covers (100,100) to (139,119), so (110,110) is over it and (20,20) is not.
  struct Step { TLPanelState tool; QPoint at; int cursor; } steps[] = {
      {psPointing, {110, 110}, Cursors::crPointHand},  // over an object
      {psPointing, {20, 20}, Cursors::crDefault},      // it left the object
      {psRectangle, {110, 110}, Cursors::crDrag},      // a tool keeps its cursor over objects
      {psRectangle, {20, 20}, Cursors::crDrag},
  };
  for (const Step& s : steps) {
    panel->SetPanelState(s.tool);
    Move(s.at);
    EXPECT_EQ(panel->ScreenCursor(), s.cursor) << s.at.x() << "," << s.at.y();
  }
  EXPECT_EQ(Cursors::GrabHand().shape(), Qt::BitmapCursor);
  EXPECT_FALSE(Cursors::PointHand().pixmap().isNull());
  EXPECT_FALSE(Cursors::Magnifier().pixmap().isNull());
}

TEST_F(CardPanel, ZoomScopeHoldsAZoomAndPutsEverythingBackExactly) {
  panel->SetZoom(1.3f);
  // Bounds as a drag at 130 % leaves them: no 100 % bounds zoom to exactly these.
  TBCShapes* a = AddShape(1, 1, 7, 7);
  TBCShapes* b = AddShape(100, 51, 19, 40);
  panel->HookAllObjects();  // they take the panel's zoom
  Settle();
  const QSize size = panel->size();
  changes = 0;
  {
    // Unzoomed, a's 7 becomes 5.38 and shows as 5, yet leaving the scope gives 7 again rather than
    // 5 * 1.3 = 6.5, so the bounds come back as they were instead of being zoomed again.
    TFullZoomScope full(*panel);
    EXPECT_FLOAT_EQ(panel->Zoom(), 1.0f);
    EXPECT_EQ(panel->size(), QSize(300, 200));
    EXPECT_EQ(a->BoundsRect(), QRect(1, 1, 5, 5));
    EXPECT_FLOAT_EQ(a->Zoom(), 1.0f);
  }
  EXPECT_FLOAT_EQ(panel->Zoom(), 1.3f);
  EXPECT_EQ(panel->size(), size);
  EXPECT_EQ(a->BoundsRect(), QRect(1, 1, 7, 7));
  EXPECT_EQ(b->BoundsRect(), QRect(100, 51, 19, 40));
  {
    TZoomScope same(*panel, 1.3f);  // already there: nothing to do
    EXPECT_EQ(a->BoundsRect(), QRect(1, 1, 7, 7));
  }
  Settle();
  EXPECT_EQ(changes, 0) << "zooming is no change of the card";

  // A save that fails on the way leaves the zoom and the bounds as they were.
  EXPECT_THROW(panel->SaveCardFile("/nonexistent-folder/card.QLT"), Exception);
  // Had the failed save left the unzoomed state behind, the zoom would read 1.0 and a would read
  // (1,1,5,5).
  EXPECT_FLOAT_EQ(panel->Zoom(), 1.3f);
  EXPECT_EQ(a->BoundsRect(), QRect(1, 1, 7, 7));
  EXPECT_EQ(b->BoundsRect(), QRect(100, 51, 19, 40));
  EXPECT_EQ(changes, 0);
}
