/*
 * The code here turns a charset number into a code page and decodes bytes in that code page by
 * appending them to a QString. The symbol code page maps each byte to 0xF000 plus the byte. Code
 * page 1252, 0, and any code page iconv cannot open go through FromCp1252. Other code pages use an
 * iconv converter to UTF-16LE, opened once per code page, cached in converters_ and closed by the
 * destructor.
 */
#include "richtext/code_pages.h"

#include <iconv.h>

#include <cerrno>

#include "platform/cp1252.h"

// An unknown charset gives 0, which Decode treats like 1252.
int CodePageForCharset(int charset) {
  switch (charset) {
    case 2: return kSymbolCodePage;
    case 77: return 10000;   // Mac Roman
    case 128: return 932;    // Shift JIS
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB 2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern European
    case 254: return 437;    // PC 437
    case 255: return 850;    // OEM
    default: return 0;
  }
}

namespace {
const char* IconvName(int codePage) {
  switch (codePage) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 852: return "CP852";
    case 866: return "CP866";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    case 20866: return "KOI8-R";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}
}  // namespace

TCodePageDecoder::~TCodePageDecoder() {
  for (auto& entry : converters_)
    if (entry.second) iconv_close(static_cast<iconv_t>(entry.second));
}

// A failed open is also cached, as null, so iconv_open is tried only once for each code page.
void* TCodePageDecoder::Converter(int codePage) {
  auto found = converters_.find(codePage);
  if (found != converters_.end()) return found->second;
  void* converter = nullptr;
  if (const char* name = IconvName(codePage)) {
    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd != iconv_t(-1)) converter = cd;
  }
  converters_.emplace(codePage, converter);
  return converter;
}

void TCodePageDecoder::Decode(int codePage, const char* data, qsizetype size, QString& out) {
  if (size <= 0) return;
  if (codePage == kSymbolCodePage) {
    for (qsizetype i = 0; i < size; ++i) out.append(QChar(char16_t(0xF000 + static_cast<unsigned char>(data[i]))));
    return;
  }
  // Code pages 0 and 1252 never open a converter.
  auto* cd = static_cast<iconv_t>(codePage == 1252 || codePage == 0 ? nullptr : Converter(codePage));
  if (!cd) {
    // 1252, and any code page the system cannot convert: the common Western one.
    out.append(FromCp1252(data, size));
    return;
  }
  // The converter's shift state is reset, so state left over from an earlier call cannot affect
  // this input.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Decoded text is appended after whatever out already holds.
  const qsizetype start = out.size();
  // Every byte gives at most two UTF-16 units; the converter never writes more.
  out.resize(start + 2 * size + 2);
  char* in = const_cast<char*>(data);
  size_t inLeft = size_t(size);
  char* dst = reinterpret_cast<char*>(out.data() + start);
  // iconv counts bytes, so the room is the number of UTF-16 units times two.
  size_t outLeft = size_t(2 * size + 2) * 2;
  while (inLeft > 0) {
    // A result other than -1 means all the input was converted.
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1)) break;
    // When the output is full, or there is no room for a two-byte mark, the text decoded so far is
    // kept.
    if (errno == E2BIG || outLeft < 2) break;
    // An invalid or cut-off sequence: mark it and go on after its first byte.
    *reinterpret_cast<char16_t*>(dst) = 0xFFFD;
    dst += 2;
    outLeft -= 2;
    // Only one byte is skipped, so a valid sequence that starts right after it is still decoded.
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // The string is cut back to the units actually written. With three input bytes the buffer holds
  // eight units, and if three were written the size becomes start + 3.
  out.resize(start + (dst - reinterpret_cast<char*>(out.data() + start)) / 2);
}
