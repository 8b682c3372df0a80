#include "surface/cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// A hand outline on a 32 x 32 pixmap: white inside, black edge, so it shows on
// any card colour.
QPixmap HandPixmap(bool pointing) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(7.5, 14.5, 17, 13), 4, 4);  // palm and closed fingers
  if (pointing) {
    hand.addRoundedRect(QRectF(10.5, 1.5, 5, 16), 2.5, 2.5);  // index finger up
    for (int i = 0; i < 3; ++i) hand.addEllipse(QRectF(15.5 + i * 3.2, 11.5, 4.5, 6));
  } else {
    for (int i = 0; i < 4; ++i) hand.addEllipse(QRectF(7.5 + i * 4.2, 10.5, 5, 7));  // knuckles
  }
  hand.addRoundedRect(QRectF(3.5, 16.5, 7, 5), 2.5, 2.5);  // thumb
  hand.setFillRule(Qt::WindingFill);
  const QPainterPath outline = hand.simplified();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  return pm;
}

QPixmap MagnifierPixmap() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(28, 28));  // handle
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(12, 12), 9, 9);  // lens
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(8, 12), QPointF(16, 12));  // plus sign
  p.drawLine(QPointF(12, 8), QPointF(12, 16));
  return pm;
}
}  // namespace

// Made once and never freed: a cursor pixmap must not outlive the application.
QCursor Cursors::GrabHand() {
  static const QCursor* c = new QCursor(HandPixmap(false), 16, 18);
  return *c;
}

QCursor Cursors::PointHand() {
  static const QCursor* c = new QCursor(HandPixmap(true), 13, 2);
  return *c;
}

QCursor Cursors::Magnifier() {
  static const QCursor* c = new QCursor(MagnifierPixmap(), 12, 12);
  return *c;
}

QCursor Cursors::Cursor(int id) {
  switch (id) {
    case crGrabHand: return GrabHand();
    case crPointHand: return PointHand();
    case crDrag: return QCursor(Qt::DragMoveCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}
