/*
 * Converts between bytes and text one to one. Bytes 0x80 to 0x9F go through a 32-entry table, and
 * every other byte maps to the code point of the same value. Encoding searches that table for
 * characters outside those ranges.
 */
#include "platform/cp1252.h"

#include <array>

namespace {
// Characters of bytes 0x80-0x9F; the undefined five keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  // No byte encodes this character; ToCp1252 writes '?' for it and reports failure through ok.
  return -1;
}
}  // namespace

QString FromCp1252(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  QChar* dst = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    const unsigned char b = static_cast<unsigned char>(data[i]);
    // Example: byte 0x41 becomes U+0041, and byte 0x83 becomes kHigh[3].
    dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

QByteArray ToCp1252(const QString& text, bool* ok) {
  QByteArray out(text.size(), Qt::Uninitialized);
  bool all = true;
  char* dst = out.data();
  const QChar* src = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = EncodeChar(src[i].unicode());
    if (b < 0) all = false;
    dst[i] = char(b < 0 ? '?' : b);
  }
  if (ok) *ok = all;
  return out;
}
