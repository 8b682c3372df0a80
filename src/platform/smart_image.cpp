/*
 * Turns picture files into a TPicture. SmartFileType picks a kind from the extension, and
 * DecodePictureBytes decodes JPEG, GIF, bitmap, TGA and PCX bytes into 32-bit images.
 * LoadPictureFromFile keeps bitmaps, icons, metafiles and PNGs as their own graphic classes.
 * TSmartImage::LoadFromFile sends BMP and unlisted extensions to LoadPictureFromFile and the rest
 * through the decoders, wrapping the pixels in a bitmap. The Qt and bitmap paths compare the
 * header's size with kMaxPicturePixels before decoding any pixels, whenever the header can be
 * read.
 */
#include "platform/smart_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "platform/bmp_decoder.h"
#include "platform/exceptions.h"
#include "platform/pcx_decoder.h"
#include "platform/picture_limits.h"
#include "platform/tga_decoder.h"

namespace {

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EStreamError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
  return f.readAll();
}

QString Extension(const QString& fileName) {
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  // "clip.final.jpg" gives "JPG"; a name with no full stop gives an empty string, which matches no
  // kind.
  return dot < 0 ? QString() : fileName.mid(dot + 1).toUpper();
}

QImage Normalised(const QImage& image) {
  // Leaves every result in one of two 32-bit layouts, so callers need handle no others.
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Qt's readers, with the size checked before any pixel is decoded.
QImage ReadWithQt(const QByteArray& bytes, const char* format, QString* error) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // size() reads only the header; when it cannot tell, the check is skipped and read() decides.
  const QSize size = reader.size();
  if (size.isValid() && int64_t(size.width()) * size.height() > kMaxPicturePixels) {
    if (error) *error = PictureTooLargeMessage(size.width(), size.height());
    return QImage();
  }
  const QImage image = reader.read();
  if (image.isNull()) {
    if (error) *error = reader.errorString();
    return QImage();
  }
  return Normalised(image);
}

// A bitmap file, or a device-independent bitmap without the file header.
QImage DecodeBitmap(const QByteArray& bytes, QString* error) {
  BmpInfo info;
  // The limit applies only when the header parses; otherwise the decoders below report their own
  // error.
  if (ReadBmpInfo(bytes.constData(), bytes.size(), &info) &&
      int64_t(info.width) * info.height > kMaxPicturePixels) {
    if (error) *error = PictureTooLargeMessage(info.width, info.height);
    return QImage();
  }
  if (bytes.startsWith("BM")) return DecodeBmpFile(bytes.constData(), bytes.size(), error);
  return DecodeDib(bytes.constData(), bytes.size(), error);
}

}  // namespace

TSmartFileType SmartFileType(const QString& fileName) {
  static const char* const kNames[] = {"JPG", "GIF", "JIF", "BMP", "DIB", "RLE", "TGA", "PCX"};
  const QString ext = Extension(fileName);
  for (int i = 0; i < 8; ++i)
    if (ext == QLatin1String(kNames[i])) return TSmartFileType(i + 1);
  return sftOther;
}

QImage DecodePictureBytes(const QByteArray& bytes, TSmartFileType type, QString* error) {
  switch (type) {
    case sftJpg:
    case sftJif: return ReadWithQt(bytes, "jpeg", error);
    case sftGif: return ReadWithQt(bytes, "gif", error);
    case sftBmp:
    case sftDib:
    case sftRle: return DecodeBitmap(bytes, error);
    case sftTga: return DecodeTga(bytes.constData(), bytes.size(), error);
    case sftPcx: return DecodePcx(bytes.constData(), bytes.size(), error);
    case sftOther: break;
  }
  // sftOther passes no format, so Qt chooses the reader from the content.
  return ReadWithQt(bytes, nullptr, error);
}

void LoadPictureFromFile(TPicture& picture, const QString& fileName) {
  const QString ext = Extension(fileName);
  const QByteArray bytes = ReadFile(fileName);
  if (ext == QLatin1String("BMP")) {
    // Kept as its own bytes, once they are known to decode.
    QString error;
    // The decoded pixels are discarded; this step also enforces the size limit.
    if (DecodeBitmap(bytes, &error).isNull()) throw EInvalidGraphic(error);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromBytes(bytes);
    picture.SetGraphic(std::move(bitmap));
  } else if (ext == QLatin1String("ICO")) {
    auto icon = std::make_unique<TIcon>();
    icon->LoadFromFile(fileName);
    if (icon->ToImage().isNull()) throw EInvalidGraphic(QStringLiteral("Icon image is not valid"));
    picture.SetGraphic(std::move(icon));
  } else if (ext == QLatin1String("WMF") || ext == QLatin1String("EMF")) {
    auto metafile = std::make_unique<TMetafile>();
    metafile->LoadFromBytes(bytes);
    picture.SetGraphic(std::move(metafile));
  } else if (ext == QLatin1String("PNG")) {
    QString error;
    const QImage image = ReadWithQt(bytes, "png", &error);
    if (image.isNull()) throw EInvalidGraphic(error);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    picture.SetGraphic(std::move(bitmap));
  } else {
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext.toLower()));
  }
}

TSmartImage::TSmartImage() : picture_(std::make_unique<TPicture>()) {}
TSmartImage::~TSmartImage() = default;

void TSmartImage::LoadFromFile(const QString& fileName) {
  const TSmartFileType type = SmartFileType(fileName);
  // BMP goes through the loader so it keeps its bytes; the other listed kinds fall to the
  // decoders.
  if (type == sftOther || type == sftBmp) {
    try {
      LoadPictureFromFile(*picture_, fileName);
    } catch (...) {
      // Any failure, including a file that cannot be opened, leaves the picture empty before the
      // exception continues.
      picture_->Clear();
      throw;
    }
    return;
  }
  QString error;
  QImage image;
  try {
    image = DecodePictureBytes(ReadFile(fileName), type, &error);
  } catch (...) {
    picture_->Clear();
    throw;
  }
  auto bitmap = std::make_unique<TBitmap>();
  if (image.isNull()) {
    // As the picture the file would have given: an empty bitmap.
    picture_->SetGraphic(std::move(bitmap));
    // A decoder that fails without a message still raises a readable error.
    throw EInvalidGraphic(error.isEmpty() ? QStringLiteral("The picture cannot be read.") : error);
  }
  bitmap->SetImage(image);
  picture_->SetGraphic(std::move(bitmap));
}
