// Card files and the object clipboard on disk: what is written, how objects are
// named when read, paste offsets, duplication, and that a failed save leaves the
// previous file whole.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <limits>

#include "document/card_file.h"
#include "objects/card_classes.h"
#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "platform/exceptions.h"
#include "qt_printers.h"
#include "richtext/rich_text_master.h"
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

// Takes the width and height of every rectangle it is asked to repaint, as a panel does.
class RepaintRecorder : public TControlContainer {
 public:
  void InvalidateControlRect(const QRect& r) override {
    last = r;
    area += int64_t(r.width()) * r.height();
  }
  QRect last;
  int64_t area = 0;
};

QByteArray Int32Value(int v) {
  QByteArray b(5, char(0x04));
  qToLittleEndian(int32_t(v), b.data() + 1);
  return b;
}

QByteArray ShortString(const QByteArray& s) { return char(s.size()) + s; }

TEST_F(CardFile, BoundsAtTheEdgesOfTheIntegerRangeReadAsStoredAndSaveUnchanged) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int left, top, width, height;
    QRect rect;  // the bounds rectangle: exact wherever a QRect can hold it
  };
  // Beyond that the rectangle is held so that QRect's own arithmetic cannot
  // overflow: near edges above INT_MIN, far edge minus near edge within the int range.
  const Case cases[] = {
      {kMax, kMax, 100, 15, QRect(QPoint(kMax, kMax), QPoint(kMax, kMax))},
      {kMax - 10, 0, kMax, 1, QRect(QPoint(kMax - 10, 0), QPoint(kMax, 0))},
      {kMin, kMin, kMax, kMax, QRect(QPoint(kMin + 1, kMin + 1), QPoint(-2, -2))},
      {5, 5, kMin + 5, -1, QRect(5, 5, kMin + 5, -1)},
      {5, 5, kMin, -1, QRect(QPoint(5, 5), QPoint(kMin + 5, 3))},
      {kMax, kMin, kMin, kMax, QRect(QPoint(kMax, kMin + 1), QPoint(-1, -2))},
      {kMin, kMax, kMin, kMin, QRect(QPoint(kMin + 1, kMax), QPoint(kMin, -1))},
  };
  const char* classes[] = {"TGLineShape",  "TGImage",          "TGLabelShapes", "TBCShapes",
                           "TGPLabel",     "TGBusinessCardLabel", "TGSymbolLabel", "TGMultiLineLabel",
                           "TSuperShape",  "TGPRichBaseLabel", "TGSuperText"};
  // Read and written in memory, through the same reader and writer as files.
  auto read = [this](QByteArray bytes, TComponent* cardOwner, TControlContainer* target) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    filer.ReadObjects(&in, cardOwner, target);
  };
  auto write = [this](const TControlContainer& source) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    filer.WriteObjects(&out, std::vector<TComponent*>(source.Controls().begin(), source.Controls().end()));
    return bytes;
  };
  for (const char* cls : classes) {
    for (const Case& c : cases) {
      const std::string what =
          QStringLiteral("%1 at %2,%3 size %4,%5").arg(cls).arg(c.left).arg(c.top).arg(c.width).arg(c.height).toStdString();
      const QByteArray card = "\x01TPF0" + ShortString(cls) + ShortString("Special1") + ShortString("Left") +
                              Int32Value(c.left) + ShortString("Top") + Int32Value(c.top) + ShortString("Width") +
                              Int32Value(c.width) + ShortString("Height") + Int32Value(c.height) + QByteArray(3, '\0');
      // The owners sit on a form with the master editor that rich text needs.
      TComponent form(nullptr);
      new TRichTextMaster(&form);
      TComponent& cardOwner = *new TComponent(&form);
      RepaintRecorder target;
      read(card, &cardOwner, &target);
      ASSERT_EQ(target.ControlCount(), 1) << what;
      const TControl* object = target.Controls()[0];
      EXPECT_EQ(object->Left(), c.left) << what;
      EXPECT_EQ(object->Top(), c.top) << what;
      EXPECT_EQ(object->Width(), c.width) << what;
      EXPECT_EQ(object->Height(), c.height) << what;
      EXPECT_EQ(object->BoundsRect(), c.rect) << what;
      EXPECT_EQ(target.last, c.rect) << what;

      // Saved and opened again, the card holds the same bounds and saves the same bytes.
      const QByteArray saved = write(target);
      TComponent& againOwner = *new TComponent(&form);
      RepaintRecorder again;
      read(saved, &againOwner, &again);
      ASSERT_EQ(again.ControlCount(), 1) << what;
      EXPECT_EQ(again.Controls()[0]->BoundsRect(), c.rect) << what;
      EXPECT_EQ(write(again), saved) << what;
    }
  }
}

TEST_F(CardFile, PastingAtTheEdgeOfTheIntegerRangeStopsThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  AddLine("Special1", kMax - 5, kMax - 20);
  const QString clip = Path("Clipbrd.tmp");
  filer.SaveSelection({panel.Controls()[0]}, clip);
  filer.LoadWithOffset(&owner, &panel, clip);
  ASSERT_EQ(panel.ControlCount(), 2);
  EXPECT_EQ(panel.Controls()[1]->Left(), kMax);
  EXPECT_EQ(panel.Controls()[1]->Top(), kMax - 5);
  EXPECT_EQ(panel.Controls()[1]->Width(), 40);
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
