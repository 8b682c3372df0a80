// Arbitrary bytes as a recorded page stream: opening must either succeed or throw the
// engine's error, and every page that opens must play back without harm.
#include <QImage>
#include <cstdint>
#include <cstdlib>

#include "report/report_playback.h"

#include "gui_fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TReportPlayback playback;
  try {
    playback.Open(QByteArray(reinterpret_cast<const char*>(data), int(size)));
  } catch (const EReportError&) {
    return 0;
  }
  QImage page(48, 64, QImage::Format_RGB32);
  page.fill(Qt::white);
  TDeviceMetrics device;
  device.DpiX = device.DpiY = 6;
  for (int i = 1; i <= playback.PageCount() && i <= 4; ++i) {
    try {
      playback.PlayPage(i, &page, 130, QPoint(2, 3), device);
    } catch (const EReportError&) {
    }
  }
  return 0;
}
