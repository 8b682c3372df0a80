// Plays arbitrary bytes as a Windows metafile, with and without the placeable header,
// onto a small image: the player reads only the bytes it is given, never loops without
// end and never fails on a record it cannot draw.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QImage>

#include "platform/canvas.h"
#include "platform/metafile_player.h"

#include "gui_fuzz_app.h"

namespace {
void Play(const QByteArray& bytes) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  PlayMetafile(bytes, canvas, QRect(2, 2, 60, 44));
  MetafileSize(bytes, 96);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  Play(bytes);
  // The same records behind a plain header, so that mutations reach the records.
  static const char header[18] = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
  Play(QByteArray(header, 18) + bytes);
  return 0;
}
