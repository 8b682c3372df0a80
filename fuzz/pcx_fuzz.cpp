// Feeds arbitrary bytes to the PCX decoder. A picture that decodes has the size its
// header declares and one of the two formats; a failure always says why.
#include <cstdint>
#include <cstdlib>

#include "platform/pcx_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  const QImage image = DecodePcx(reinterpret_cast<const char*>(data), qsizetype(size), &error);
  if (image.isNull()) {
    if (error.isEmpty()) std::abort();
    return 0;
  }
  if (size < 128) std::abort();
  const int width = (data[8] | (data[9] << 8)) - (data[4] | (data[5] << 8)) + 1;
  const int height = (data[10] | (data[11] << 8)) - (data[6] | (data[7] << 8)) + 1;
  if (image.width() != width || image.height() != height) std::abort();
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) std::abort();
  return 0;
}
