#pragma once
// Painting and printing onto images, as the object tests check screen and paper output.
#include <QImage>
#include <functional>

#include "platform/canvas.h"
#include "report/report_printer.h"
#include "surface/graphic_control.h"

// The object painted with its top-left corner at the image origin on a background
// of one colour, the image `margin` pixels larger each way; clipped to the object's
// bounds when asked, as the panel paints it.
inline QImage PaintObjectOn(TGGraphicControl& object, QRgb background, bool clip, int margin = 10) {
  QImage image(object.Width() + margin, object.Height() + margin, QImage::Format_RGB32);
  image.fill(background);
  TCanvas canvas(&image);
  if (clip) {
    const QRegion bounds = Regions::Rect(0, 0, object.Width(), object.Height());
    canvas.SelectClipRgn(&bounds);
  }
  object.Paint(canvas);
  return image;
}

// A page printed at 600 dpi whose printable area starts half an inch from the
// left edge and a quarter inch from the top: 1 inch on paper is column 300, row 450.
inline QImage PrintPage(const std::function<void(TBaseReport&)>& draw, QSize size = QSize(1300, 800)) {
  TDeviceMetrics m;
  m.DpiX = m.DpiY = 600;
  m.OffsetLeft = 0.5;
  m.OffsetTop = 0.25;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QImage page;
  TReportPrinter report(&image, m);
  report.OnImagePage = [&](int, const QImage& img) { page = img.copy(); };
  report.OnPrint = [&](TBaseReport& r) { draw(r); };
  report.Execute();
  return page;
}
