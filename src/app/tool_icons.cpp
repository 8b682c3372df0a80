/*
 * Paints the tool icons with QPainter onto transparent pixmaps. MakeToolIcon renders each icon at
 * device pixel ratios 1 and 2 and adds both pixmaps to one QIcon. DrawIcon draws in a 24-unit
 * logical square; the ratio set on the larger pixmap lets the same coordinates fill it.
 */
#include "app/tool_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Logical side length of every icon, in device-independent pixels.
constexpr int kSize = 24;

void DrawIcon(QPainter& p, ToolIcon icon) {
  const QColor ink(40, 40, 48);
  const QColor accent(30, 110, 200);
  p.setRenderHint(QPainter::Antialiasing);
  // Pen and brush shared by all cases; some cases change them for their own shapes.
  p.setPen(QPen(ink, 1.6));
  p.setBrush(Qt::NoBrush);
  QFont font(QStringLiteral("Arial"));
  switch (icon) {
    case ToolIcon::Pointer: {
      QPainterPath arrow;
      arrow.moveTo(7, 3);
      arrow.lineTo(7, 19);
      arrow.lineTo(11, 15);
      arrow.lineTo(14, 21);
      arrow.lineTo(16.5, 20);
      arrow.lineTo(13.5, 14);
      arrow.lineTo(19, 14);
      arrow.closeSubpath();
      p.setBrush(Qt::white);
      p.drawPath(arrow);
      break;
    }
    case ToolIcon::Label:
      font.setPixelSize(17);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("A"));
      break;
    case ToolIcon::MultiLine:
      // Four lines, the last one ending at x = 14 so it is shorter than the rest.
      for (int y : {6, 10, 14, 18}) p.drawLine(4, y, y == 18 ? 14 : 20, y);
      break;
    case ToolIcon::Symbol:
      font.setPixelSize(17);
      p.setFont(font);
      p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString(QChar(0x263A)));
      break;
    case ToolIcon::Rectangle: p.drawRect(QRectF(4, 6, 16, 12)); break;
    case ToolIcon::Ellipse: p.drawEllipse(QRectF(3, 6, 18, 12)); break;
    case ToolIcon::RoundRect: p.drawRoundedRect(QRectF(4, 6, 16, 12), 4, 4); break;
    case ToolIcon::Line: p.drawLine(QPointF(5, 19), QPointF(19, 5)); break;
    case ToolIcon::Image: {
      p.drawRect(QRectF(3.5, 5.5, 17, 13));
      QPainterPath hills;
      hills.moveTo(4, 18);
      hills.lineTo(10, 11);
      hills.lineTo(14, 15);
      hills.lineTo(17, 12);
      hills.lineTo(20, 18);
      p.setBrush(QColor(90, 160, 90));
      p.drawPath(hills);
      p.setBrush(QColor(240, 200, 40));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(16, 9), 1.8, 1.8);
      break;
    }
    case ToolIcon::SuperShape: {
      QPainterPath star;
      // Ten points alternate between outer radius 9.5 and inner radius 4, spaced 36 degrees apart
      // and starting straight up at -90 degrees. Example: i = 1 is an inner point at -54 degrees.
      // The first point starts the path and each later one adds a line.
      for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 4.0 : 9.5;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(12 + r * std::cos(a), 12.5 + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
      }
      star.closeSubpath();
      QLinearGradient g(0, 3, 0, 22);
      g.setColorAt(0, QColor(250, 210, 60));
      g.setColorAt(1, QColor(220, 90, 40));
      p.setBrush(g);
      p.drawPath(star);
      break;
    }
    case ToolIcon::RichText:
      font.setPixelSize(13);
      font.setBold(true);
      p.setFont(font);
      // A bold capital A on the left and, in the accent colour, an italic lower-case a overlapping
      // it on the right.
      p.drawText(QRect(1, 2, 12, 20), Qt::AlignCenter, QStringLiteral("A"));
      font.setBold(false);
      font.setItalic(true);
      p.setFont(font);
      p.setPen(accent);
      p.drawText(QRect(11, 4, 12, 20), Qt::AlignCenter, QStringLiteral("a"));
      break;
    case ToolIcon::SuperText: {
      font.setPixelSize(19);
      font.setBold(true);
      QPainterPath text;
      // The letter is turned into a path so it can take a gradient fill and a thin outline; its
      // baseline sits at y = 19.
      text.addText(4, 19, font, QStringLiteral("S"));
      QLinearGradient g(0, 4, 0, 20);
      g.setColorAt(0, QColor(40, 90, 220));
      g.setColorAt(1, QColor(250, 230, 40));
      p.setBrush(g);
      p.setPen(QPen(ink, 0.8));
      p.drawPath(text);
      break;
    }
    case ToolIcon::Grid:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 128, 0));
      // A 3 by 3 grid of dots at 5, 12 and 19 in each direction.
      for (int y = 5; y <= 19; y += 7)
        for (int x = 5; x <= 19; x += 7) p.drawEllipse(QPointF(x, y), 1.4, 1.4);
      break;
    case ToolIcon::Snap:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 128, 0));
      for (int y = 5; y <= 19; y += 7)
        for (int x = 5; x <= 19; x += 7) p.drawEllipse(QPointF(x, y), 1.2, 1.2);
      p.setPen(QPen(accent, 1.6));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(5, 5, 14, 7));
      break;
    case ToolIcon::BackgroundArt: {
      QLinearGradient g(0, 4, 24, 20);
      g.setColorAt(0, QColor(160, 200, 250));
      g.setColorAt(1, QColor(250, 240, 200));
      p.setBrush(g);
      p.drawRect(QRectF(3.5, 5.5, 17, 13));
      p.setPen(QPen(ink, 1));
      p.drawLine(QPointF(6, 10), QPointF(14, 10));
      p.drawLine(QPointF(6, 13), QPointF(17, 13));
      break;
    }
  }
}
}  // namespace

QIcon MakeToolIcon(ToolIcon icon) {
  QIcon result;
  for (int scale : {1, 2}) {
    QPixmap pixmap(kSize * scale, kSize * scale);
    // Setting the ratio before painting makes the 48 by 48 pixmap take 24 logical units, so
    // DrawIcon needs no scaling of its own.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    DrawIcon(p, icon);
    // The painter is ended before the pixmap is added to the icon.
    p.end();
    result.addPixmap(pixmap);
  }
  return result;
}
