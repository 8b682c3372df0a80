// A picture stretched into a rectangle fills that rectangle on devices of any
// resolution (a picture scales itself to keep its physical size when played).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "platform/canvas.h"

TEST(CanvasPicture, StretchDrawFillsTheRectangleAtAnyResolution) {
  QPicture picture;
  {
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, 10, 10), Qt::black);
  }
  picture.setBoundingRect(QRect(0, 0, 10, 10));
  for (const int dpi : {96, 300, 1200}) {
    SCOPED_TRACE(dpi);
    QImage image(200, 200, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
      TCanvas canvas(&image);
      canvas.StretchDraw(QRect(20, 30, 100, 50), picture);
    }
    QRect black;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == 0xFF000000u) black |= QRect(x, y, 1, 1);
    EXPECT_EQ(black, QRect(20, 30, 100, 50));
  }
}
