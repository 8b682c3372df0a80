// Zoom and stored sizes: a card holds its objects at 100 %; objects read at any
// zoom come to it, and no path of zooms changes what is saved.
#include <QFile>
#include <QTemporaryDir>

#include "document/card_file.h"
#include "objects/multi_line_label.h"
#include "objects/text_label.h"
#include "surface/zoom_scope.h"
#include "surface_fixture.h"

namespace {

class Zoom : public SurfaceTest {
 protected:
  // A loaded object as a tool leaves it, at 100 %.
  template <class T>
  T* Add(int l, int t, int w, int h) {
    auto* o = new T(panel->ObjectOwner());
    o->InitNew();
    o->SetParent(panel.get());
    o->SetBounds(l, t, w, h);
    o->Loaded();
    return o;
  }
  // A card of every kind of simple object, at bounds that rounding would move,
  // laid out and saved at 100 %.
  QString MakeCard() {
    AddShape(7, 13, 33, 21);
    AddShape(151, 3, 147, 191)->SetShape(stRoundRect);
    Add<TGLineShape>(3, 97, 293, 11);
    auto* label = Add<TGBusinessCardLabel>(21, 41, 101, 17);
    label->SetCaption("Ann Smith");
    label->AutoGrow();
    auto* lines = Add<TGMultiLineLabel>(41, 121, 119, 45);
    lines->Items()->SetLines({"first line", "second"});
    Settle();
    // Saved and read once, so the objects carry the names reading gives.
    const QString file = dir.filePath("card.QLT");
    const float zoom = panel->Zoom();
    panel->SetZoom(1.0f);
    panel->SaveCardFile(file);
    panel->ClearObjects();
    panel->LoadCardFile(file);
    Settle();
    panel->SaveCardFile(file);
    panel->ClearObjects();
    panel->SetZoom(zoom);
    return file;
  }
  // Where two files first differ; empty when they are the same.
  static std::string Difference(const QByteArray& a, const QByteArray& b) {
    if (a == b) return {};
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "differ from byte " + std::to_string(i) + ": " + a.mid(i, 24).toHex(' ').toStdString() + " / " +
           b.mid(i, 24).toHex(' ').toStdString();
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Zoom steps as the main window takes them.
  void StepTo(float target) {
    while (panel->Zoom() < target - 0.01f) panel->SetZoom(panel->Zoom() + 0.1f);
    while (panel->Zoom() > target + 0.01f) panel->SetZoom(panel->Zoom() - 0.1f);
  }
  QTemporaryDir dir;
};

TEST_F(Zoom, CardsReadAtAZoomComeToItAndSaveUnchanged) {
  const QString file = MakeCard();
  const QByteArray stored = Bytes(file);
  ASSERT_FALSE(stored.isEmpty());
  for (float zoom : {1.3f, 1.5f}) {
    SCOPED_TRACE(zoom);
    panel->SetZoom(zoom);
    panel->LoadCardFile(file);
    Settle();  // painted: labels lay themselves out at this zoom
    const auto objects = panel->CardObjects();
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_FLOAT_EQ(objects[0]->Zoom(), zoom);
    EXPECT_EQ(objects[0]->BoundsRect(), QRect(ZoomedValue(7, zoom), ZoomedValue(13, zoom), ZoomedValue(33, zoom),
                                              ZoomedValue(21, zoom)));
    const QString again = dir.filePath("again.QLT");
    panel->SaveCardFile(again);
    EXPECT_EQ(Difference(Bytes(again), stored), "");
    panel->ClearObjects();
    panel->SetZoom(1.0f);
  }
}

TEST_F(Zoom, AnyPathOfZoomStepsSavesTheCardUnchanged) {
  const QString file = MakeCard();
  const QByteArray stored = Bytes(file);
  panel->LoadCardFile(file);
  Settle();
  std::vector<QRect> at100;
  for (auto* o : panel->CardObjects()) at100.push_back(o->BoundsRect());
  const float path[] = {1.5f, 1.2f, 1.4f, 1.0f, 1.3f};
  for (float zoom : path) {
    SCOPED_TRACE(zoom);
    StepTo(zoom);
    Settle();
    const QString again = dir.filePath("again.QLT");
    panel->SaveCardFile(again);
    EXPECT_EQ(Difference(Bytes(again), stored), "");
  }
  StepTo(1.0f);
  std::vector<QRect> back;
  for (auto* o : panel->CardObjects()) back.push_back(o->BoundsRect());
  EXPECT_EQ(back, at100);
  EXPECT_EQ(panel->size(), QSize(300, 200));
}

TEST_F(Zoom, AnObjectMovedAtAZoomKeepsItsSizeAndSavesWhereItWasPut) {
  panel->SetZoom(1.5f);
  const QString file = MakeCard();
  panel->LoadCardFile(file);
  TGGraphicControl* shape = panel->CardObjects()[0];
  const QRect before = shape->BoundsRect();  // (10, 20, 50, 32) from (7, 13, 33, 21)
  Select({shape});
  Drag(before.topLeft() + QPoint(5, 5), before.topLeft() + QPoint(35, 5));
  EXPECT_EQ(shape->BoundsRect(), before.translated(30, 0));
  EXPECT_EQ(shape->UnzoomedBounds(), (TBounds{27, 13, 33, 21}));  // only the moved side is new
  StepTo(1.0f);
  EXPECT_EQ(shape->BoundsRect(), QRect(27, 13, 33, 21));
}

TEST_F(Zoom, PasteAt150KeepsThePastedObjectsWhereTheyWereShown) {
  panel->SetZoom(1.5f);
  TBCShapes* s = AddShape(30, 45, 60, 30);
  panel->HookAllObjects();  // placed at 150 %
  Select({s});
  QTest::keyClick(&H(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&H(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(panel->ControlCount(), 2);
  TGGraphicControl* pasted = panel->CardObjects()[1];
  EXPECT_FLOAT_EQ(pasted->Zoom(), 1.5f);
  EXPECT_EQ(pasted->BoundsRect(), QRect(45, 60, 60, 30));
  EXPECT_EQ(pasted->UnzoomedBounds(), (TBounds{30, 40, 40, 20}));
  StepTo(1.0f);
  EXPECT_EQ(pasted->BoundsRect(), QRect(30, 40, 40, 20));
}

}  // namespace
