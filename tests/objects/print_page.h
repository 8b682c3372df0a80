#pragma once
// Printing onto an image, as the object tests check paper output.
#include <QImage>
#include <functional>

#include "report/report_printer.h"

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
