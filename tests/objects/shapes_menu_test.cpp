// The context-menu items of shapes and lines, their commands and check marks.
#include <gtest/gtest.h>

#include "menu_commands.h"
#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "surface/card_panel.h"

namespace {

// The items an object class appends after the common ones.
QStringList OwnItems(const TCommandList& menu) {
  const QStringList all = Captions(menu);
  // "Center Horizontally" is taken as the last common item. For [..., "Center Horizontally", "-",
  // "Transparent"] the result is ["-", "Transparent"], and the whole list is returned when that
  // caption is missing.
  const int last = int(all.lastIndexOf(QStringLiteral("Center Horizontally")));
  return last < 0 ? all : all.mid(last + 1);
}

// A shape or line on a card panel that counts its change notifications.
struct Card {
  TGBasePanel panel;
  int changes = 0;
  Card() {
    // The 300 x 200 panel size is what the stretch-to-edges cases expect to span.
    panel.resize(300, 200);
    panel.LabelChangedEvent = [this](TGBasePanel*) { ++changes; };
  }
  template <class T>
  std::unique_ptr<T> Place(QRect bounds, const std::function<void(T&)>& setup = {}) {
    // The object has no owner and is held by the returned pointer. Tests declare the Card first so
    // the object is destroyed before its panel.
    auto object = std::make_unique<T>(nullptr);
    object->SetParent(&panel);
    object->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    // Setup runs before Loaded because the menu items are fixed at load time. Resetting the
    // counter afterwards leaves only notifications caused by the test itself.
    if (setup) setup(*object);
    object->Loaded();
    changes = 0;
    return object;
  }
};

const QStringList kThickness = {"1 Point", "2 Point", "3 Point", "4 Point", "5 Point",
                                "6 Point", "7 Point", "8 Point", "9 Point", "10 Point"};

// Rounding items appear only when the shape is round at load. Making a rectangle round later and
// loading again adds nothing, so OwnItems still matches the plain shape list.
TEST(ShapeMenu, ItemsFollowTheCommonOnes) {
  Card card;
  const QStringList shapeItems = {"-", "Background Color", "Line Color", "Line Thickness", "-", "Transparent"};
  struct Case {
    const char* name;
    TShapeType shapeAtLoad, shapeAfter;
    QStringList items;
  } cases[] = {
      {"rectangle", stRectangle, stRectangle, shapeItems},
      {"ellipse", stEllipse, stEllipse, shapeItems},
      {"round rectangle", stRoundRect, stRoundRect, shapeItems + QStringList{"-", "Degree of Rounding"}},
      {"round square", stRoundSquare, stRoundSquare, shapeItems + QStringList{"-", "Degree of Rounding"}},
      {"made round after loading: menu not rebuilt", stRectangle, stRoundRect, shapeItems},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = card.Place<TBCShapes>(QRect(10, 10, 50, 30), [&](TBCShapes& s) { s.SetShape(c.shapeAtLoad); });
    shape->SetShape(c.shapeAfter);
    shape->Loaded();  // a second load notification adds nothing
    const TCommandList menu = shape->ContextCommands();
    EXPECT_EQ(OwnItems(menu), c.items);
    EXPECT_EQ(Captions(Submenu(menu, "LineThickness")), kThickness);
    // The rounding submenu offers 20 to 80 percent in steps of 10.
    if (menu.Find("DegreeOfRounding")) {
      EXPECT_EQ(Captions(Submenu(menu, "DegreeOfRounding")),
                QStringList({"20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %"}));
    }
  }
}

TEST(ShapeMenu, CommandsChangeTheShapeAndTellThePanel) {
  struct Case {
    const char* name;
    const char* item;
    std::function<bool(TColor&)> dialog;  // null: no colour dialog expected
    std::function<void(const TGLabelShapes&)> check;
    int changes;
  } cases[] = {
      {"thickness", "Thickness7", {},
       [](const TGLabelShapes& s) { EXPECT_EQ(s.Pen()->Width(), 7); }, 1},
      {"transparent toggles (here off)", "Transparent", {},
       [](const TGLabelShapes& s) {
         EXPECT_FALSE(s.Transparent());
         EXPECT_EQ(s.Brush()->Style(), bsSolid);
       },
       1},
      {"rounding", "Rounding60", {}, [](const TGLabelShapes& s) { EXPECT_EQ(s.RoundPerc(), 60); },
       1},
      {"background colour starts from the brush and makes the shape opaque", "BackgroundColor",
       [](TColor& c) {
         EXPECT_EQ(c, Colors::clYellow);
         c = Colors::clRed;
         return true;
       },
       [](const TGLabelShapes& s) {
         EXPECT_EQ(s.Brush()->Color(), Colors::clRed);
         EXPECT_FALSE(s.Transparent());
         EXPECT_EQ(s.Brush()->Style(), bsSolid);
       },
       1},
      {"background colour cancelled", "BackgroundColor", [](TColor& c) { c = Colors::clRed; return false; },
       [](const TGLabelShapes& s) {
         EXPECT_EQ(s.Brush()->Color(), Colors::clYellow);
         EXPECT_TRUE(s.Transparent());
       },
       0},
      {"line colour starts from the pen", "LineColor",
       [](TColor& c) {
         EXPECT_EQ(c, Colors::clNavy);
         c = Colors::clBlue;
         return true;
       },
       [](const TGLabelShapes& s) {
         EXPECT_EQ(s.Pen()->Color(), Colors::clBlue);
         EXPECT_TRUE(s.Transparent());
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card card;
    ScriptedUi ui;
    if (c.dialog) ui.colorAnswers.push_back(c.dialog);
    // Every case starts from a transparent round rectangle with a yellow brush and a navy pen, so
    // the dialogs can check that they open with the current colour.
    auto shape = card.Place<TBCShapes>(QRect(10, 10, 50, 30), [](TBCShapes& s) {
      s.SetShape(stRoundRect);
      s.SetTransparent(true);
      s.Brush()->SetColor(Colors::clYellow);
      s.Pen()->SetColor(Colors::clNavy);
    });
    RunCommand(shape->ContextCommands(), c.item);
    // An empty queue afterwards means every scripted colour answer was used.
    EXPECT_TRUE(ui.colorAnswers.empty());
    c.check(*shape);
    // A cancelled dialog sends no change notification; every other command sends exactly one.
    EXPECT_EQ(card.changes, c.changes);
  }
}

TEST(ShapeMenu, ChecksShowTransparencyAndTheThickness) {
  Card card;
  auto shape = card.Place<TGLabelShapes>(QRect(10, 10, 50, 30));
  struct Case {
    int width;
    bool transparent;
    QStringList checked;
  } cases[] = {
      {3, true, {"3 Point"}},
      {10, false, {"10 Point"}},
      {12, false, {}},  // wider than any entry
      {0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    shape->Pen()->SetWidth(c.width);
    shape->SetTransparent(c.transparent);
    const TCommandList menu = shape->ContextCommands();
    EXPECT_EQ(CheckedCaptions(Submenu(menu, "LineThickness")), c.checked);
    EXPECT_EQ(menu.Find("Transparent")->IsChecked(), c.transparent);
  }
}

TEST(LineMenu, ItemsStylesAndChecks) {
  Card card;
  auto line = card.Place<TGLineShape>(QRect(10, 10, 50, 30));
  // A second load must not repeat the line's own items.
  line->Loaded();
  const TCommandList menu = line->ContextCommands();
  EXPECT_EQ(OwnItems(menu), QStringList({"-", "Style", "Color", "Line Thickness", "-", "Stretch To Edges"}));
  const QStringList styles = {"Horizontal", "Vertical", "Angled Sloping Up", "Angled Sloping Down"};
  const char* const styleIds[] = {"StyleHorizontal", "StyleVertical", "StyleSlopingUp", "StyleSlopingDown"};
  EXPECT_EQ(Captions(Submenu(menu, "Style")), styles);
  EXPECT_EQ(Captions(Submenu(menu, "LineThickness")), kThickness);

  const TLineStyle values[] = {stHorizontal, stVertical, stAngleSlopingUp, stAngleSlopingDown};
  // In this order no two consecutive steps pick the same style, so each command is a real change
  // that notifies the panel once.
  for (int i : {2, 0, 3, 1}) {
    SCOPED_TRACE(styles[i].toStdString());
    card.changes = 0;
    RunCommand(line->ContextCommands(), styleIds[i]);
    EXPECT_EQ(line->LineStyle(), values[i]);
    EXPECT_EQ(card.changes, 1);
    EXPECT_EQ(CheckedCaptions(Submenu(line->ContextCommands(), "Style")), QStringList({styles[i]}));
  }

  card.changes = 0;
  RunCommand(line->ContextCommands(), "Thickness4");
  EXPECT_EQ(line->Pen()->Width(), 4);
  EXPECT_EQ(card.changes, 1);
  EXPECT_EQ(CheckedCaptions(Submenu(line->ContextCommands(), "LineThickness")), QStringList({"4 Point"}));
  // Width 11 has no entry, so nothing is checked.
  line->Pen()->SetWidth(11);
  EXPECT_TRUE(CheckedCaptions(Submenu(line->ContextCommands(), "LineThickness")).isEmpty());
}

TEST(LineMenu, ColorFromTheDialog) {
  Card card;
  ScriptedUi ui;
  auto line = card.Place<TGLineShape>(QRect(10, 10, 50, 30), [](TGLineShape& l) { l.Pen()->SetColor(Colors::clGreen); });
  // After the cancelled answer the pen stays green and the panel is not notified. The next dialog
  // must still open with green.
  ui.colorAnswers.push_back([](TColor& c) { c = Colors::clRed; return false; });
  RunCommand(line->ContextCommands(), "Color");
  EXPECT_EQ(line->Pen()->Color(), Colors::clGreen);
  EXPECT_EQ(card.changes, 0);
  ui.colorAnswers.push_back([](TColor& c) {
    EXPECT_EQ(c, Colors::clGreen);
    c = Colors::clRed;
    return true;
  });
  RunCommand(line->ContextCommands(), "Color");
  EXPECT_EQ(line->Pen()->Color(), Colors::clRed);
  EXPECT_EQ(card.changes, 1);
}

TEST(LineMenu, StretchToEdgesSpansThePanel) {
  struct Case {
    const char* name;
    TLineStyle style;
    QRect before, after;
  } cases[] = {
      {"horizontal takes the panel's width", stHorizontal, QRect(30, 20, 50, 10), QRect(0, 20, 300, 10)},
      {"vertical takes the panel's height", stVertical, QRect(30, 20, 10, 50), QRect(30, 0, 10, 200)},
      {"sloping up keeps its bounds", stAngleSlopingUp, QRect(30, 20, 40, 40), QRect(30, 20, 40, 40)},
      {"sloping down keeps its bounds", stAngleSlopingDown, QRect(30, 20, 40, 40), QRect(30, 20, 40, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card card;
    auto line = card.Place<TGLineShape>(c.before, [&](TGLineShape& l) { l.SetLineStyle(c.style); });
    RunCommand(line->ContextCommands(), "StretchToEdges");
    EXPECT_EQ(line->BoundsRect(), c.after);
    // A moved line is a changed card; a diagonal is only repainted.
    EXPECT_EQ(card.changes, c.after == c.before ? 0 : 1);
  }
  // Off a card panel nothing moves.
  TGLineShape alone(nullptr);
  alone.SetBounds(30, 20, 50, 10);
  // Without a parent panel there are no edges to stretch to, so the bounds stay as they were.
  alone.StretchToEdges();
  EXPECT_EQ(alone.BoundsRect(), QRect(30, 20, 50, 10));
}

}  // namespace
