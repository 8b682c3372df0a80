// Objects whose stored bounds lie at the ends of the 32-bit range (a card file may
// hold any legal values): the panel paints, hit-tests, selects, arranges, zooms
// and clamps them to defined results, without overflowing an integer.
#include <climits>

#include "platform/canvas.h"
#include "surface_fixture.h"

namespace {

// Fills what it can of itself in one colour, never more than a card's worth.
class Block : public TGGraphicControl {
 public:
  Block(TComponent* owner, TColor color) : TGGraphicControl(owner), color_(color) {}
  void Paint(TCanvas& canvas) override {
    ++paints;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = color_;
    canvas.FillRect(0, 0, std::min(Width(), 4000), std::min(Height(), 4000));
  }
  int paints = 0;

 private:
  TColor color_;
};

class ExtremeBounds : public SurfaceTest {
 protected:
  // Bounds are set before the object is shown on the panel; hidden objects are
  // never painted or hit, but everything else applies to them.
  Block* Put(TBounds b, bool visible = true, TColor color = Colors::clRed) {
    auto* o = new Block(panel->ObjectOwner(), color);
    o->SetBounds(b.Left, b.Top, b.Width, b.Height);
    o->SetVisible(visible);
    o->SetParent(panel.get());
    o->Loaded();
    return o;
  }
  static bool OnPanelScale(const QRect& r) {
    const int far = 1 << 25;
    return std::abs(r.x()) < far && std::abs(r.y()) < far && r.width() < far && r.height() < far;
  }
};

TEST_F(ExtremeBounds, PaintedHitAndMarkedWithoutOverflow) {
  Block* far = Put({INT_MAX - 10, INT_MAX - 10, 10, 10}, true, Colors::clBlue);
  Block* low = Put({INT_MIN, INT_MIN, 5, 5}, true, Colors::clBlue);
  Block* wide = Put({-1000000000, 50, 2000000000, 20}, true, Colors::clLime);
  Block* whole = Put({0, 0, INT_MAX, INT_MAX});
  Block* inverted = Put({100, 100, -50, 20}, true, Colors::clBlue);
  const QImage img = Shot();
  EXPECT_EQ(far->paints, 0);
  EXPECT_EQ(low->paints, 0);
  EXPECT_EQ(inverted->paints, 0);
  EXPECT_GT(whole->paints, 0);
  EXPECT_EQ(Px(img, 150, 150), 0xFF0000u);  // the whole card is the last big object's
  EXPECT_EQ(Px(img, 299, 199), 0xFF0000u);

  // Presses find the topmost object that holds the point; an inverted one holds none.
  Press({60, 110});
  Release({60, 110});
  EXPECT_EQ(H().Selection(), std::vector<TGGraphicControl*>{whole});
  // All selected: markers and the handle window stay at screen scale.
  panel->SelectAll();
  EXPECT_EQ(panel->SelectionCount(), 5);
  EXPECT_TRUE(OnPanelScale(Window())) << Window().x() << "," << Window().width();
  Shot();
  Select({far});
  EXPECT_TRUE(OnPanelScale(Window()));
  Shot();
  EXPECT_EQ(panel->ObjectAt({150, 60}), whole);
  EXPECT_EQ(panel->ObjectAt({-5, 60}), wide);
  EXPECT_EQ(H().SelectedObjectAt({150, 60}), nullptr);
}

TEST_F(ExtremeBounds, ArrangedZoomedClampedAndDeletedWithinTheRange) {
  // Hidden, so only the panel's own arithmetic meets these values.
  const TBounds farRight{INT_MAX - 5, 20, 10, 10}, huge{0, 0, INT_MAX, INT_MAX}, low{INT_MIN, INT_MIN + 1, 10, 10};
  struct Case {
    const char* command;
    std::vector<TBounds> after;  // farRight, huge, low
  } cases[] = {
      // The smallest left is INT_MIN; the largest right lies past INT_MAX and is kept in 64 bits.
      {"AlignLeft", {{INT_MIN, 20, 10, 10}, {INT_MIN, 0, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN + 1, 10, 10}}},
      {"AlignRight", {{INT_MAX - 5, 20, 10, 10}, {5, 0, INT_MAX, INT_MAX}, {INT_MAX - 5, INT_MIN + 1, 10, 10}}},
      {"AlignTops", {{INT_MAX - 5, INT_MIN + 1, 10, 10}, {0, INT_MIN + 1, INT_MAX, INT_MAX}, low}},
      {"AlignBottoms", {{INT_MAX - 5, INT_MAX - 10, 10, 10}, {0, 0, INT_MAX, INT_MAX}, {INT_MIN, INT_MAX - 10, 10, 10}}},
      {"CenterVertically", {{INT_MAX - 5, 95, 10, 10}, {0, 100 - INT_MAX / 2, INT_MAX, INT_MAX}, {INT_MIN, 95, 10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    panel->ClearObjects();
    std::vector<Block*> objects = {Put(farRight, false), Put(huge, false), Put(low, false)};
    panel->SelectAll();
    EXPECT_TRUE(OnPanelScale(Window()));
    RunCommand(panel->ContextCommands(), c.command);
    for (size_t i = 0; i < objects.size(); ++i)
      EXPECT_EQ(objects[i]->Bounds(), c.after[i]) << i;
    Settle();  // the handles refit to the moved selection
    EXPECT_TRUE(OnPanelScale(Window()));
  }

  // Zooming saturates on screen and comes back exactly.
  panel->ClearObjects();
  Block* a = Put(farRight, false);
  Block* b = Put(low, false);
  panel->SetZoom(1.5f);
  EXPECT_EQ(a->Bounds(), (TBounds{INT_MAX, 30, 15, 15}));
  EXPECT_EQ(b->Bounds(), (TBounds{INT_MIN, INT_MIN, 15, 15}));
  panel->SetZoom(1.0f);
  EXPECT_EQ(a->Bounds(), farRight);
  EXPECT_EQ(b->Bounds(), low);

  // A drag of a selection that holds them moves each by the same amount, stopping at the range.
  Select({a, b});
  const QPoint inside(150, 10);  // the window spans the panel's width
  ASSERT_TRUE(Window().contains(inside));
  Drag(inside, inside + QPoint(7, 3));
  EXPECT_EQ(a->Bounds(), (TBounds{INT_MAX, 23, 10, 10}));
  EXPECT_EQ(b->Bounds(), (TBounds{INT_MIN + 7, INT_MIN + 4, 10, 10}));

  // A clone lies 25 lower, or at the end of the range. (The copy is shown, so it
  // has no height: the platform's rectangle of it must exist.)
  Block* top = Put({5, INT_MAX - 10, 10, 0}, false);
  RunCommand(top, "Clone");
  ASSERT_EQ(panel->ControlCount(), 4);
  EXPECT_EQ(panel->CardObjects().back()->Top(), INT_MAX);
  panel->CardObjects().back()->SetVisible(false);

  // Clamping brings them back onto the card; stray ones go before a save.
  panel->ClampObjects();
  EXPECT_EQ(a->Bounds(), (TBounds{280, 23, 10, 10}));
  EXPECT_EQ(b->Left(), INT_MIN + 7);
  Block* stray = Put({INT_MAX, 0, INT_MAX, 5}, false);
  Block* kept = Put({INT_MIN, 0, INT_MAX, 5}, false);
  panel->DeleteStrayObjects();
  EXPECT_EQ(panel->IndexOfControl(stray), -1);
  EXPECT_GE(panel->IndexOfControl(kept), 0);
}

}  // namespace
