#pragma once
// Picture files as the card's pictures come from them. TSmartImage loads every format
// the clip-art browser offers: bitmaps, icons and metafiles through the picture loader,
// the rest (JPEG, GIF, JIF, headerless DIB, RLE, TGA, PCX) decoded into a bitmap. No
// outside library is involved; every decoder bounds its work by the bytes it has and
// refuses pictures above 64 megapixels.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "platform/picture.h"

// The kind of a picture file by the text after the last full stop of its name, without
// regard to case: "JPG" 1, "GIF" 2, "JIF" 3, "BMP" 4, "DIB" 5, "RLE" 6, "TGA" 7, "PCX" 8,
// anything else 0.
enum TSmartFileType { sftOther, sftJpg, sftGif, sftJif, sftBmp, sftDib, sftRle, sftTga, sftPcx };
TSmartFileType SmartFileType(const QString& fileName);

// Decodes the bytes of a picture file of the given kind into pixels (Format_RGB32 or
// Format_ARGB32); a null image and *error on failure. sftOther reads PNG, JPEG, GIF and
// the other formats Qt reads by content.
QImage DecodePictureBytes(const QByteArray& bytes, TSmartFileType type, QString* error);

// The picture loader: a bitmap for ".BMP" (and ".PNG", kept as a bitmap with its
// transparency), an icon for ".ICO", a metafile for ".WMF" and ".EMF", by extension
// without regard to case. Raises EInvalidGraphic when the file is not a picture of its
// kind (or too large), EStreamError when it cannot be read.
void LoadPictureFromFile(TPicture& picture, const QString& fileName);

class TSmartImage {
 public:
  TSmartImage();
  ~TSmartImage();
  TPicture* Picture() const { return picture_.get(); }
  // Types 0 and 4 go through the picture loader, the others are decoded into a bitmap.
  // Raises EInvalidGraphic with the decoder's message on a bad file; the picture is then empty.
  void LoadFromFile(const QString& fileName);

 private:
  std::unique_ptr<TPicture> picture_;
};
