#pragma once
// The largest picture any decoder opens, and the message that says so. A card is a
// few inches wide: 64 megapixels is far beyond any clip art and keeps one decoded
// picture at 256 MiB at most.
#include <QString>
#include <cstdint>

constexpr int64_t kMaxPicturePixels = int64_t(64) * 1024 * 1024;

inline QString PictureTooLargeMessage(int64_t width, int64_t height) {
  return QStringLiteral("The picture is %1 x %2 pixels; pictures larger than 64 megapixels are not opened.")
      .arg(width)
      .arg(height);
}
