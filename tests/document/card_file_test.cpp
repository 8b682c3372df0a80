// Card files and the object clipboard on disk: what is written, how objects are
// named when read, paste offsets, duplication, and that a failed save leaves the
// previous file whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/card_file.h"
#include "objects/card_classes.h"
#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "platform/exceptions.h"
#include "qt_printers.h"
#include "surface/graphic_control.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CardFile : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCardClasses(); }

  TGLineShape* AddLine(const char* name, int left, int top) {
    auto* line = new TGLineShape(&owner);
    line->SetParent(&panel);
    line->SetName(name);
    line->SetBounds(left, top, 40, 10);
    return line;
  }
  QString Path(const char* name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  TComponent owner{nullptr};
  TControlContainer panel;
  TGLabelObjectFiler filer{&TGGraphicControl::StaticClassInfo()};
};

TEST_F(CardFile, EmptyCardIsTwoBytesAndObjectsReadBackAsComponentN) {
  filer.SavePanel(panel, Path("empty.QLT"));
  EXPECT_EQ(ReadAll(Path("empty.QLT")), QByteArray("\x01\x00", 2));

  AddLine("Special1", 10, 10);
  AddLine("Special2", 20, 20);
  filer.SavePanel(panel, Path("two.QLT"));
  TComponent other(nullptr);
  TControlContainer otherPanel;
  filer.LoadPanel(&other, &otherPanel, Path("two.QLT"));
  ASSERT_EQ(otherPanel.ControlCount(), 2);
  EXPECT_EQ(otherPanel.Controls()[0]->Name(), "Component0");
  EXPECT_EQ(otherPanel.Controls()[1]->Name(), "Component1");
  EXPECT_EQ(otherPanel.Controls()[1]->BoundsRect(), QRect(20, 20, 40, 10));
  // Reading the same card again continues the numbering: names stay unique.
  filer.LoadPanel(&other, &otherPanel, Path("two.QLT"));
  EXPECT_EQ(otherPanel.Controls()[3]->Name(), "Component3");
  // A missing file reads nothing and raises nothing.
  filer.LoadPanel(&other, &otherPanel, Path("missing.QLT"));
  EXPECT_EQ(otherPanel.ControlCount(), 4);
}

TEST_F(CardFile, StoredNamesStayWhenEveryComponentNameIsTaken) {
  AddLine("Special7", 0, 0);
  filer.SavePanel(panel, Path("one.QLT"));
  TComponent full(nullptr);
  for (int n = 0; n <= 1000; ++n) (new TComponent(&full))->SetName(QStringLiteral("Component%1").arg(n));
  TControlContainer target;
  filer.LoadPanel(&full, &target, Path("one.QLT"));
  ASSERT_EQ(target.ControlCount(), 1);
  EXPECT_EQ(target.Controls()[0]->Name(), "Special7");
  // Read again, the stored name is taken too: the object still gets a unique name.
  filer.LoadPanel(&full, &target, Path("one.QLT"));
  ASSERT_EQ(target.ControlCount(), 2);
  EXPECT_EQ(target.Controls()[1]->Name(), "Component1001");
}

TEST_F(CardFile, ClipboardWritesSelectionsAndPastesWithOffset) {
  TGLineShape* a = AddLine("Special1", 10, 20);
  TGLineShape* b = AddLine("Special2", 30, 40);
  const QString clip = Path("Clipbrd.tmp");
  filer.SaveSelection({}, clip);
  EXPECT_FALSE(QFile::exists(clip));  // an empty selection leaves the file alone
  filer.SaveSelection({b, a}, clip);
  const QByteArray copied = ReadAll(clip);
  filer.SaveSelection({}, clip);
  EXPECT_EQ(ReadAll(clip), copied);

  filer.LoadWithOffset(&owner, &panel, clip);
  filer.LoadWithOffset(&owner, &panel, clip);
  ASSERT_EQ(panel.ControlCount(), 6);
  // Selection order is kept, every paste lands 15 pixels right and down.
  EXPECT_EQ(panel.Controls()[2]->BoundsRect(), QRect(45, 55, 40, 10));
  EXPECT_EQ(panel.Controls()[3]->BoundsRect(), QRect(25, 35, 40, 10));
  EXPECT_EQ(panel.Controls()[4]->BoundsRect(), panel.Controls()[2]->BoundsRect());

  filer.SaveObject(a, clip);
  TControlContainer single;
  filer.LoadWithOffset(&owner, &single, clip);
  ASSERT_EQ(single.ControlCount(), 1);
  EXPECT_EQ(single.Controls()[0]->BoundsRect(), QRect(25, 35, 40, 10));
}

TEST_F(CardFile, DuplicateIsAnEqualObjectUnderAFreshName) {
  TGLineShape* line = AddLine("Special1", 10, 10);
  line->SetLineStyle(stAngleSlopingDown);
  line->Pen()->SetWidth(3);
  auto* copy = dynamic_cast<TGLineShape*>(filer.Duplicate(line, &owner, &panel));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Name(), line->Name());
  EXPECT_EQ(copy->BoundsRect(), line->BoundsRect());
  EXPECT_EQ(copy->LineStyle(), stAngleSlopingDown);
  EXPECT_EQ(copy->Pen()->Width(), 3);
  EXPECT_EQ(panel.Controls().back(), copy);
}

TEST_F(CardFile, AFailedSaveLeavesThePreviousFileWhole) {
  AddLine("Special1", 10, 10);
  filer.SavePanel(panel, Path("card.QLT"));
  const QByteArray before = ReadAll(Path("card.QLT"));
  AddLine("Special2", 20, 20);
  // A folder that cannot exist: its parent is a regular file.
  EXPECT_THROW(filer.SavePanel(panel, Path("card.QLT/inner.QLT")), EFilerError);
  EXPECT_EQ(ReadAll(Path("card.QLT")), before);
  // A writer that fails half-way leaves nothing behind either.
  EXPECT_THROW(WriteFileSafely(Path("card.QLT"),
                               [](QIODevice* f) {
                                 f->write("partial");
                                 throw EWriteError("Stream write error");
                               }),
               EWriteError);
  EXPECT_EQ(ReadAll(Path("card.QLT")), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
