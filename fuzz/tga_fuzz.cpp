// Feeds arbitrary bytes to the TGA decoder. A picture that decodes has the size its
// header declares and one of the two formats; a failure always says why.
#include <cstdint>
#include <cstdlib>

#include "platform/tga_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  const QImage image = DecodeTga(reinterpret_cast<const char*>(data), qsizetype(size), &error);
  if (image.isNull()) {
    if (error.isEmpty()) std::abort();
    return 0;
  }
  if (size < 18) std::abort();
  const int width = data[12] | (data[13] << 8), height = data[14] | (data[15] << 8);
  if (image.width() != width || image.height() != height) std::abort();
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) std::abort();
  return 0;
}
