// Plays arbitrary bytes as an enhanced metafile onto a small image: the player reads
// only the bytes it is given and never fails on a record it cannot draw.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QImage>

#include "platform/canvas.h"
#include "platform/metafile_player.h"

#include "gui_fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  PlayMetafile(bytes, canvas, QRect(2, 2, 60, 44));
  MetafileSize(bytes, 96);
  return 0;
}
