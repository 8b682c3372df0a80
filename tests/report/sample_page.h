/*
 * Draws one fixed page through nearly every call of the report canvas, so the report tests can
 * compare printed, recorded and replayed output. The bitmap, the mono pattern and the picture are
 * built once in function-local statics, and every later call returns the same object. DrawPage
 * sets a pen and brush before each group of shapes, mixes inch coordinates with device points
 * taken from XI2D and YI2D, and puts rotation, clipping and text background back before it moves
 * on.
 */
#pragma once
// A page that uses every drawing call of the report canvas, shared by the report tests.
#include <QImage>
#include <QPainter>
#include <QPicture>

#include "report/report_base.h"

namespace sample {

// A 16 by 8 gradient: red rises with x in steps of 16 (0 to 240), green with y in steps of 32 (0
// to 224), and blue stays at 128, so a stretched or shifted copy shows up in the pixels.
inline const QImage& Bitmap() {
  static const QImage image = [] {
    QImage img(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) img.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    return img;
  }();
  return image;
}

// White 8 by 8 mono pattern with one black pixel in each row and column: (i * 3) % 8 gives rows 0,
// 3, 6, 1, 4, 7, 2, 5 for columns 0 to 7.
inline const QImage& Pattern() {
  static const QImage image = [] {
    QImage img(8, 8, QImage::Format_Mono);
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
    img.fill(1);
    for (int i = 0; i < 8; ++i) img.setPixel(i, (i * 3) % 8, 0);
    return img;
  }();
  return image;
}

// The painter must be ended before the picture is returned, so the recording is finished when it
// is copied into the static.
inline const QPicture& Picture() {
  static const QPicture picture = [] {
    QPicture pic;
    QPainter p(&pic);
    p.fillRect(QRect(0, 0, 100, 50), Qt::darkGreen);
    p.setPen(Qt::yellow);
    p.drawLine(0, 0, 100, 50);
    p.end();
    return pic;
  }();
  return picture;
}

// The filled red rectangle of the page, for placement checks.
constexpr double kRedLeft = 1.0, kRedTop = 1.0, kRedRight = 2.0, kRedBottom = 1.5;

inline void DrawPage(TBaseReport& r, int page) {
  r.SetPen(Colors::clBlack, psSolid, -1, pmCopy);
  r.SetBrush(Colors::clRed, bsSolid, nullptr);
  r.Rectangle(kRedLeft, kRedTop, kRedRight, kRedBottom);
  r.SetBrush(Colors::clLime, bsSolid, nullptr);
  r.Ellipse(2.2, 1.0, 3.0, 1.6);
  r.RoundRect(3.2, 1.0, 4.2, 1.6, 0.2, 0.3);
  r.SetPen(Colors::clBlue, psDash, 1, pmCopy);
  r.MoveTo(0.5, 2.0);
  r.LineTo(4.0, 2.2);
  r.SetPen(Colors::clGreen, psSolid, 3, pmCopy);
  // The triangle is given in device points. The Polyline copy is moved down by YLen(1.0), one inch
  // in device units, so its open outline sits below the filled triangle.
  const QPolygon triangle({QPoint(r.XI2D(4.5), r.YI2D(1.0)), QPoint(r.XI2D(5.5), r.YI2D(1.0)),
                           QPoint(r.XI2D(5.0), r.YI2D(1.8))});
  r.Polygon(triangle);
  r.Polyline(triangle.translated(0, r.YLen(1.0)));

  r.SetFont(QStringLiteral("Arial"), 12);
  r.SetBold(true);
  r.SetFontColor(Colors::clNavy);
  r.GotoXY(0.5, 3.0);
  r.PrintText(QStringLiteral("Page %1\tof the sample").arg(page));
  r.SetBold(false);
  r.SetBrush(Colors::clYellow, bsSolid, nullptr);
  r.TextRect(r.InchRect(0.5, 3.2, 2.5, 3.45), 0.55, 3.2, QStringLiteral("Clipped text that runs out of its box"));
  r.SetFontRotation(90);
  r.SetBrush(Colors::clWhite, bsClear, nullptr);
  r.TextRect(r.InchRect(4.0, 2.8, 4.6, 5.0), 4.1, 4.9, QStringLiteral("Upwards"));
  r.SetFontRotation(0);

  r.SetBrush(Colors::clAqua, bsDiagCross, nullptr);
  r.FillRect(r.InchRect(0.5, 4.0, 1.5, 4.5));
  r.SetFontColor(Colors::clMaroon);
  r.SetBrush(Colors::clSilver, bsSolid, &Pattern());
  r.FillRect(r.InchRect(1.6, 4.0, 2.6, 4.5));
  r.StretchDraw(r.InchRect(2.7, 4.0, 3.2, 4.5), TReportGraphic::FromImage(Bitmap()));
  r.StretchDraw(r.InchRect(3.3, 4.0, 3.9, 4.5), TReportGraphic::FromPicture(Picture()));
  r.PrintBitmapRect(0.5, 5.0, 1.5, 5.5, Bitmap());
  r.PrintBitmap(1.6, 5.0, 2.0, 3.0, Bitmap());

  r.PushEllipseRegion(0.5, 6.0, 2.0, 7.0);
  r.ClipToRegion();
  r.SetBrush(Colors::clFuchsia, bsSolid, nullptr);
  r.FillRect(r.InchRect(0.5, 6.0, 2.0, 7.0));
  r.ClearClip();
  r.PopRegion();
  // Three regions stay pushed. After the first pop, the second clip runs with only the rectangle
  // and round-rectangle regions left on the stack.
  r.PushRoundRectRegion(2.2, 6.0, 3.2, 7.0, 0.4, 0.4);
  r.PushRectRegion(3.4, 6.0, 4.0, 7.0);
  r.PushPolygonRegion(QPolygon({QPoint(r.XI2D(4.2), r.YI2D(6.0)), QPoint(r.XI2D(5.2), r.YI2D(6.0)),
                                QPoint(r.XI2D(4.7), r.YI2D(7.0))}));
  r.ClipToRegion();
  r.SetBrush(Colors::clTeal, bsSolid, nullptr);
  r.FillRect(r.InchRect(4.0, 6.0, 5.5, 7.0));
  r.ClearClip();
  r.PopRegion();
  r.ClipToRegion();
  r.FillRect(r.InchRect(3.3, 6.5, 4.1, 7.0));
  r.ClearClip();
  r.PopRegion();
  r.PopRegion();
  r.PopRegion();  // one more than pushed

  r.SetTextBKMode(bkOpaque);
  r.SetBrush(Colors::clYellow, bsSolid, nullptr);
  // The style flags add up: "sup" is printed italic, underlined, struck out and raised, on the
  // opaque background.
  r.SetItalic(true);
  r.SetUnderline(true);
  r.GotoXY(0.5, 7.5);
  r.PrintText(QStringLiteral("Opaque italic"));
  r.SetStrikeOut(true);
  r.SetSuperscript(true);
  r.PrintText(QStringLiteral("sup"));
  r.SetTextBKMode(bkTransparent);

  r.SetFont(QStringLiteral("Times New Roman"), 40);
  // The "Path" text builds a path that then clips the red fill. "Edge" is only stroked, and the
  // rectangle path is both stroked and filled.
  r.BeginPath();
  r.GotoXY(0.5, 8.5);
  r.PrintText(QStringLiteral("Path"));
  r.EndPath();
  r.ClipToPath();
  r.SetBrush(Colors::clRed, bsSolid, nullptr);
  r.FillRect(r.InchRect(0.4, 7.8, 2.5, 8.7));
  r.ClearClip();
  r.BeginPath();
  r.GotoXY(3.0, 8.5);
  r.PrintText(QStringLiteral("Edge"));
  r.EndPath();
  r.SetPen(Colors::clPurple, psSolid, -2, pmCopy);
  r.StrokePath();
  r.BeginPath();
  r.Rectangle(5.0, 8.0, 6.0, 8.5);
  r.EndPath();
  r.SetBrush(Colors::clOlive, bsSolid, nullptr);
  r.StrokeAndFillPath();
  r.UpdateLineHeight();

  // With a clear brush only the dotted frame is drawn. It is XORed in white over almost the whole
  // sheet, so it crosses every earlier shape.
  r.SetPen(Colors::clWhite, psDot, 1, pmXor);
  r.SetBrush(Colors::clBlack, bsClear, nullptr);
  r.Rectangle(0.3, 0.3, 6.0, 9.0);
}

}  // namespace sample
