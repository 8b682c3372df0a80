#pragma once
// The 8-bit code pages that RTF text arrives in: the document's \ansicpg and the
// code page each font's \fcharset implies.
#include <QString>
#include <map>

// The code page that a font character set stands for; 0 when the set means "the
// document's own code page" (ANSI, default), -1 for symbol fonts.
int CodePageForCharset(int charset);

// Decodes bytes of one code page. Code page 1252 and symbol fonts are decoded here;
// the others go through the system's converters. Bytes a converter rejects become
// U+FFFD, so no input can make decoding fail.
class TCodePageDecoder {
 public:
  TCodePageDecoder() = default;
  ~TCodePageDecoder();
  TCodePageDecoder(const TCodePageDecoder&) = delete;
  TCodePageDecoder& operator=(const TCodePageDecoder&) = delete;

  // Appends the decoded text of the bytes to out.
  void Decode(int codePage, const char* data, qsizetype size, QString& out);

 private:
  void* Converter(int codePage);  // iconv_t, or nullptr when the system lacks it
  std::map<int, void*> converters_;
};

// Code page used for symbol fonts: bytes map to the private-use range U+F000 + byte,
// where symbol fonts keep their glyphs.
constexpr int kSymbolCodePage = -1;
