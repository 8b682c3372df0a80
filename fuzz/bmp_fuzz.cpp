// Feeds arbitrary bytes to the bitmap decoder, as a file and as a bare DIB. Whatever
// decodes must agree with what ReadBmpInfo says about the header.
#include <cstdint>
#include <cstdlib>

#include "platform/bmp_decoder.h"

namespace {
void Check(const QImage& image, bool read, const BmpInfo& info) {
  if (image.isNull()) return;
  if (!read || image.width() != info.width || image.height() != info.height) std::abort();
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const qsizetype n = qsizetype(size);
  BmpInfo info;
  const bool read = ReadBmpInfo(bytes, n, &info);
  QString error;
  const QImage file = DecodeBmpFile(bytes, n, &error);
  if (file.isNull() && error.isEmpty()) std::abort();  // a failure always says why
  Check(file, read, info);
  const QImage dib = DecodeDib(bytes, n);
  Check(dib, read, info);
  return 0;
}
