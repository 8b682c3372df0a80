#pragma once
// A shown card panel at 96 ppi with a fake clock, a few shapes, and mouse helpers
// that deliver events as Qt would: to the child widget under the pointer, and
// while a button is held to the widget that took the press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "objects/card_classes.h"
#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "platform/clock.h"
#include "menu_commands.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "surface/business_card_panel.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetSource([this] { return now; });
    RegisterCardClasses();
    panel = std::make_unique<TGBusinessCardPanel32>();
    panel->resize(300, 200);
    panel->show();
    panel->LabelChangedEvent = [this](TGBasePanel*) { ++changes; };
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w)) m->hide();
    panel.reset();
    QCoreApplication::processEvents();
    Clock::SetSource({});
  }

  // A loaded shape on the panel, as a tool or the reader leaves it.
  TBCShapes* AddShape(int l, int t, int w, int h) {
    auto* s = new TBCShapes(panel->ObjectOwner());
    s->SetParent(panel.get());
    s->SetBounds(l, t, w, h);
    s->Loaded();
    s->SetName(panel->UniqueName("Shape"));
    return s;
  }
  TGHandle& H() { return *panel->Handles(); }
  QRect Window() { return H().geometry(); }
  void Select(std::initializer_list<TGGraphicControl*> list) {
    H().ClearSelection();
    for (auto* o : list) H().AddToSelection(o);
  }
  void Settle() { QCoreApplication::processEvents(); }

  QWidget* Under(QPoint p) {
    QWidget* w = panel->childAt(p);
    return w ? w : panel.get();
  }
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
    grabber = Under(p);
    held = b;
    Send(QEvent::MouseButtonPress, grabber, p, b, b, m);
  }
  void Move(QPoint p, Qt::KeyboardModifiers m = {}) {
    QWidget* w = held != Qt::NoButton ? grabber : Under(p);
    Send(QEvent::MouseMove, w, p, Qt::NoButton, held, m);
  }
  void Release(QPoint p, Qt::KeyboardModifiers m = {}) {
    const Qt::MouseButton b = held;
    held = Qt::NoButton;
    Send(QEvent::MouseButtonRelease, grabber, p, b, Qt::NoButton, m);
  }
  void DoubleClick(QPoint p) {
    Press(p);
    Release(p);
    Send(QEvent::MouseButtonDblClick, Under(p), p, Qt::LeftButton, Qt::LeftButton, {});
    grabber = Under(p);
    held = Qt::LeftButton;
    Release(p);
  }
  // A drag that lasts long enough to count as one.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
    Press(from, Qt::LeftButton, m);
    now += 20;
    Move(from + QPoint(1, 0), m);
    Move(to, m);
    now += 200;
    Release(to, m);
  }
  void Send(QEvent::Type type, QWidget* w, QPoint panelPoint, Qt::MouseButton b, Qt::MouseButtons bs,
            Qt::KeyboardModifiers m) {
    const QPointF local = w->mapFrom(panel.get(), panelPoint);
    QMouseEvent e(type, local, w->mapToGlobal(local), b, bs, m);
    QApplication::sendEvent(w, &e);
  }

  QImage Shot() { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

  int64_t now = 1000;
  int changes = 0;
  std::unique_ptr<TGBusinessCardPanel32> panel;
  QWidget* grabber = nullptr;
  Qt::MouseButton held = Qt::NoButton;
};

// Runs an object's menu entry by its identity.
inline void RunCommand(TGGraphicControl* object, const QString& id) { RunCommand(object->ContextCommands(), id); }
