// "Super Shape Properties" and "Load Texture Image", driven with real events: every
// control changes the live sample, Ok copies back, Cancel leaves the object alone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "objects/card_classes.h"
#include "objects/super_shape.h"
#include "objects/super_shape_dialog.h"
#include "platform/application_folder.h"
#include "scripted_ui.h"
#include "widgets/color_drop.h"
#include "widgets/spin_edit.h"

namespace {

// Picks an entry of a drop-down list the way a user does: open it, click the row.
void Choose(QComboBox* combo, int index) {
  // The helper uses the keyboard, not the mouse. Home moves to the first row and each Down to the
  // next, so index 3 means Home followed by three Downs.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

void ChooseColour(TColorDrop* drop, TColor colour) {
  // The helper looks the colour up in the drop's fixed row table and picks that row by its index.
  // The match only lands on the right row because the table order matches the list order.
  for (int i = 0; i < TColorDrop::kRowCount; ++i)
    if (TColorDrop::kRows[i].color == colour) return Choose(drop, i);
  // FAIL() returns from this helper only; the calling test keeps running.
  FAIL() << "no row for " << colour;
}

// Types a value into a spin edit and leaves it.
void Type(TSpinEdit* spin, int value) {
  spin->setFocus();
  // Selecting all first makes the typed digits replace the old value rather than join it. Tab then
  // moves focus away, so the edit is left.
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
  QTest::keyClick(spin, Qt::Key_Tab);
}

// The widget is rendered into an image so that two states of the sample can be compared pixel for
// pixel.
QImage Grab(QWidget* w) { return w->grab().toImage(); }

// The cases show what opening does. Points shown are half the vectors, held to 5..20, and vectors
// are reset to twice that: 7 gives 3, raised to 5, then 10; 60 gives 30, cut to 20, then 40. An
// inward 100 % is cut to 90.
TEST(SuperShapeProperties, OpeningClampsAndShowsTheRightPanels) {
  RegisterCardClasses();
  struct Case {
    const char* name;
    std::function<void(TSuperShape&)> setup;
    int points, vectors, inward, shapeIndex;
    bool star;
  } cases[] = {
      {"7 vectors show 5 points and become 10",
       [](TSuperShape& s) {
         s.SetShape(gstStar);
         s.SetVectors(7);
       },
       5, 10, 50, int(gstStar), true},
      {"60 vectors show 20 points and become 40; 100 % inward becomes 90",
       [](TSuperShape& s) {
         s.SetShape(gstStar);
         s.SetVectors(60);
         s.SetInVectorPercent(100);
       },
       20, 40, 90, int(gstStar), true},
      {"a polygon has no entry and no star panel",
       [](TSuperShape& s) {
         s.SetVectors(12);
         s.SetShape(gstPolyGon);
       },
       6, 12, 50, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSuperShapeProperties dialog;
    // The preview is set up before show, so the checks see what the dialog made of these values on
    // opening.
    c.setup(*dialog.PreviewShape());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.PointsOnStar()->Value(), c.points);
    EXPECT_EQ(dialog.PreviewShape()->Vectors(), c.vectors);
    EXPECT_EQ(dialog.PreviewShape()->InVectorPercent(), c.inward);
    // A polygon has no row in the shape list, so the expected current index is -1.
    EXPECT_EQ(dialog.ShapeCombo()->currentIndex(), c.shapeIndex);
    EXPECT_EQ(dialog.Panel("StarPanel")->isVisible(), c.star);
    EXPECT_FALSE(dialog.Panel("RRPanel")->isVisible());
    EXPECT_FALSE(dialog.Panel("PatternPanel")->isVisible()) << "a new shape is transparent";
  }
}

// The steps run in order on one dialog and build on each other. Fill direction and to colour act
// while Gradient Fill is chosen, points and inward percent while Star is chosen, and round percent
// while Round Rectangle is chosen. The last step expects the shadow set earlier to be cleared.
TEST(SuperShapeProperties, EveryControlChangesTheSample) {
  RegisterCardClasses();
  TSuperShapeProperties dialog;
  TSuperShape& p = *dialog.PreviewShape();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> took;
  } steps[] = {
      {"surface Gradient Fill", [&] { Choose(dialog.SurfaceTypeCombo(), 3); },
       [&] { return p.SurfaceType() == TSuperShape::stGradientFill && dialog.Panel("FillPanel")->isVisible(); }},
      {"fill direction", [&] { Choose(dialog.FillDirectionCombo(), 3); }, [&] { return p.FillDirection() == gdRight; }},
      {"from colour, also in the solid list",
       [&] { ChooseColour(dialog.BackGroundColorCombo2(), Colors::clYellow); },
       [&] {
         // Choosing the from colour in the gradient's drop must also move the solid background
         // drop, since both edit BackColor.
         return p.BackColor() == Colors::clYellow && dialog.BackGroundColorCombo()->SelectedColor() == Colors::clYellow;
       }},
      {"to colour", [&] { ChooseColour(dialog.GradientToColorCombo(), Colors::clBlue); },
       [&] { return p.GradientToColor() == Colors::clBlue; }},
      {"surface Solid", [&] { Choose(dialog.SurfaceTypeCombo(), 1); },
       [&] { return p.SurfaceType() == TSuperShape::stBrushPattern && dialog.Panel("PatternPanel")->isVisible(); }},
      {"background colour, also in the gradient's list",
       [&] { ChooseColour(dialog.BackGroundColorCombo(), Colors::clRed); },
       [&] {
         // This is the reverse direction: the solid drop's choice must appear in the gradient's
         // from-colour drop.
         return p.BackColor() == Colors::clRed && dialog.BackGroundColorCombo2()->SelectedColor() == Colors::clRed;
       }},
      {"shape Star", [&] { Choose(dialog.ShapeCombo(), 4); },
       [&] { return p.Shape() == gstStar && dialog.Panel("StarPanel")->isVisible(); }},
      {"points on star", [&] { Type(dialog.PointsOnStar(), 8); }, [&] { return p.Vectors() == 16; }},
      {"inward vector", [&] { Type(dialog.PercentinVector(), 20); }, [&] { return p.InVectorPercent() == 20; }},
      {"shape Round Rectangle", [&] { Choose(dialog.ShapeCombo(), 1); },
       [&] { return p.Shape() == gstRoundRect && dialog.Panel("RRPanel")->isVisible(); }},
      {"round percentage", [&] { Type(dialog.RoundPercent(), 45); }, [&] { return p.RoundPerc() == 45; }},
      {"shadow orientation", [&] { Choose(dialog.ShadowOrientationCombo(), 3); },
       [&] { return p.ShadowOrient() == soUpperLeft; }},
      {"shadow depth", [&] { Type(dialog.ShadowDepthSpinner(), 9); }, [&] { return p.ShadowDepth() == 9; }},
      {"shadow colour", [&] { ChooseColour(dialog.ShadowColorCombo(), Colors::clGreen); },
       [&] { return p.ShadowColor() == Colors::clGreen; }},
      {"outline colour", [&] { ChooseColour(dialog.OutlineColorCombo(), Colors::clMaroon); },
       [&] { return p.OutlineColor() == Colors::clMaroon; }},
      {"outline style", [&] { Choose(dialog.OutlineStyleCombo(), 1); }, [&] { return p.OutlineStyle() == psDash; }},
      {"outline width", [&] { Type(dialog.OutLineWidthSpinner(), 4); }, [&] { return p.OutlineWidth() == 4; }},
      {"surface Transparent clears the shadow", [&] { Choose(dialog.SurfaceTypeCombo(), 0); },
       [&] { return p.SurfaceType() == TSuperShape::stBrushTransparent && p.ShadowOrient() == soNone; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Grabbing before each action makes every step prove a visible change in the sample, not just
    // a changed property.
    const QImage before = Grab(dialog.Sample());
    s.act();
    EXPECT_TRUE(s.took());
    EXPECT_NE(Grab(dialog.Sample()), before) << "the sample shows it";
  }
}

// A folder with one texture picture and a file that is not a picture.
struct TextureFolder {
  QTemporaryDir dir;
  QString picture, broken;
  TextureFolder() {
    // A 4 x 4 red picture whose first column is blue, so pixel (0, 0) later tells this texture
    // apart from a plain fill.
    QImage stripes(4, 4, QImage::Format_RGB32);
    stripes.fill(Qt::red);
    for (int y = 0; y < 4; ++y) stripes.setPixel(0, y, qRgb(0, 0, 255));
    picture = dir.filePath(QStringLiteral("stripes.bmp"));
    stripes.save(picture, "BMP");
    // An upper-case extension and a few bytes that are not a bitmap give a file the browser shows
    // but cannot load.
    broken = dir.filePath(QStringLiteral("broken.BMP"));
    QFile f(broken);
    f.open(QIODevice::WriteOnly);
    f.write("BM not really");
  }
};

void ClickFile(TGBrushImageBrowser& browser, const QString& name) {
  // Exactly one row must carry the name. The click goes to the list's viewport at the row's
  // centre, because item views take their mouse events there.
  const auto items = browser.FileList()->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << name.toStdString();
  const QRect r = browser.FileList()->visualItemRect(items.front());
  QTest::mouseClick(browser.FileList()->viewport(), Qt::LeftButton, {}, r.center());
}

TEST(SuperShapeProperties, TextureBrowserLoadsAndTheDialogRemembersIt) {
  RegisterCardClasses();
  TextureFolder folder;
  ScriptedUi ui;
  TSuperShapeProperties dialog;
  // The path is set before Load is pressed, so the browser is expected to open on this file.
  dialog.SetTexturePath(folder.picture);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Row 2 of the surface list is the texture surface, and its image panel must be showing before
  // the Load button is used.
  Choose(dialog.SurfaceTypeCombo(), 2);
  ASSERT_TRUE(dialog.Panel("ImagePanel")->isVisible());

  // The queued answer plays the user inside the browser. It clicks the broken file and checks the
  // error and the empty sample, clicks the real picture, and returns Accepted as the browser's
  // result.
  ui.dialogAnswers.push_back([&](QDialog& d) {
    auto& browser = dynamic_cast<TGBrushImageBrowser&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Load Texture Image"));
    EXPECT_EQ(browser.FileName(), folder.picture) << "opens at the last texture";
    browser.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&browser));
    ClickFile(browser, QStringLiteral("broken.BMP"));
    EXPECT_EQ(ui.messages.value(0), QStringLiteral("Error: Error loading file!"));
    EXPECT_EQ(browser.SampleImage()->Width(), 0);
    ClickFile(browser, QStringLiteral("stripes.bmp"));
    EXPECT_EQ(browser.SampleImage()->Width(), 4);
    return int(QDialog::Accepted);
  });
  // The answer above runs while the browser is open inside this click, so the checks after it see
  // the loaded texture.
  QTest::mouseClick(dialog.LoadImageButton(), Qt::LeftButton);
  EXPECT_EQ(ui.dialogs, QStringList{QStringLiteral("Load Texture Image")});
  // Width 4 shows that the picture chosen in the browser reached the preview, and the dialog keeps
  // its path.
  EXPECT_EQ(dialog.PreviewShape()->Image()->Width(), 4);
  EXPECT_EQ(dialog.TexturePath(), folder.picture);

  // Solid empties the texture; Texture again brings the last one back.
  Choose(dialog.SurfaceTypeCombo(), 1);
  // Width 0 after Solid shows that the preview drops its image, and switching back reloads it from
  // the remembered path.
  EXPECT_EQ(dialog.PreviewShape()->Image()->Width(), 0);
  Choose(dialog.SurfaceTypeCombo(), 2);
  EXPECT_EQ(dialog.PreviewShape()->Image()->Width(), 4);
  // The blue first column proves the reloaded image is the striped picture.
  EXPECT_EQ(dialog.PreviewShape()->Image()->ToImage().pixel(0, 0), qRgb(0, 0, 255));

  // A missing texture file opens the program's textures folder.
  QDir(ApplicationFolder()).mkpath(QStringLiteral("bmbrush"));
  // This file is never written to the temporary folder.
  dialog.SetTexturePath(folder.dir.filePath(QStringLiteral("gone.bmp")));
  ui.dialogAnswers.push_back([&](QDialog& d) {
    EXPECT_EQ(QDir(dynamic_cast<TGBrushImageBrowser&>(d).Folder()), QDir(TSuperShapeProperties::TexturesFolder()));
    // Rejected stands for closing the browser with Cancel.
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(dialog.LoadImageButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.PreviewShape()->Image()->Width(), 4) << "cancel keeps the texture";
}

TEST(SuperShapeProperties, OkCopiesBackAndCancelChangesNothing) {
  RegisterCardClasses();
  // The test runs once with Ok and once with Cancel, each on a new shape. Under Cancel every
  // checked property keeps its starting value: rectangle, transparent, black to colour, no shadow
  // and the old path.
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    ScriptedUi ui;
    TSuperShape shape(nullptr);
    shape.SetBounds(5, 6, 120, 80);
    // The shape starts with an old texture path, so Ok must replace it and Cancel must keep it.
    shape.SetLastBitmapFileNameandPath(QStringLiteral("/nowhere/old.bmp"));
    ui.dialogAnswers.push_back([&](QDialog& d) {
      auto& dialog = dynamic_cast<TSuperShapeProperties&>(d);
      dialog.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      EXPECT_EQ(dialog.PreviewShape()->Width(), 120) << "the preview is a copy";
      // The rows picked are 4 for Star, 3 for Gradient Fill and 1 for a lower-right shadow.
      Choose(dialog.ShapeCombo(), 4);
      Choose(dialog.SurfaceTypeCombo(), 3);
      ChooseColour(dialog.GradientToColorCombo(), Colors::clBlue);
      Choose(dialog.ShadowOrientationCombo(), 1);
      dialog.SetTexturePath(QStringLiteral("/somewhere/new.bmp"));
      // The button closes the dialog, and its result is passed back as this answer's return value.
      QTest::mouseClick(ok ? dialog.OkButton() : dialog.CancelButton(), Qt::LeftButton);
      return dialog.result();
    });
    shape.ShowProperties();
    EXPECT_EQ(ui.dialogs, QStringList{QStringLiteral("Super Shape Properties")});
    EXPECT_EQ(shape.Shape(), ok ? gstStar : gstRectangle);
    EXPECT_EQ(shape.SurfaceType(), ok ? TSuperShape::stGradientFill : TSuperShape::stBrushTransparent);
    EXPECT_EQ(shape.GradientToColor(), ok ? Colors::clBlue : Colors::clBlack);
    EXPECT_EQ(shape.ShadowOrient(), ok ? soLowerRight : soNone);
    EXPECT_EQ(shape.LastBitmapFileNameandPath(), ok ? QStringLiteral("/somewhere/new.bmp") : QStringLiteral("/nowhere/old.bmp"));
    // Neither button changes the object's size.
    EXPECT_EQ(QSize(shape.Width(), shape.Height()), QSize(120, 80));
  }
}

// The menu's last two entries are a separator and Properties. Triggering Properties and calling
// the edit handler each open the properties dialog, so two titles are recorded.
TEST(SuperShapeProperties, MenuAndDoubleClickOpenTheProperties) {
  RegisterCardClasses();
  ScriptedUi ui;
  TSuperShape shape(nullptr);
  // The shape is marked as loaded before its menu and edit handler are read.
  shape.Loaded();
  TCommandList menu = shape.ContextCommands();
  ASSERT_GE(menu.Size(), 2u);
  EXPECT_TRUE(menu[menu.Size() - 2].IsSeparator());
  EXPECT_EQ(menu[menu.Size() - 1].Caption, QStringLiteral("Properties"));
  menu[menu.Size() - 1].Trigger();
  ASSERT_TRUE(shape.OnEditRequest);
  // The edit handler is called directly, with a null second argument.
  shape.OnEditRequest(&shape, nullptr);
  EXPECT_EQ(ui.dialogs, (QStringList{QStringLiteral("Super Shape Properties"), QStringLiteral("Super Shape Properties")}));
}

}  // namespace
