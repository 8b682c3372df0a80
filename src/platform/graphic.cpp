/*
 * Implements the three picture kinds and their stream form. Each keeps its bytes as a Bytes slice
 * of the buffer they came from, so reading from a stream payload shares that buffer through
 * QByteArray's implicit sharing. Size is worked out whenever bytes are set. Bitmaps and icons
 * decode to a QImage only in ToImage and cache it in mutable fields. In the stream, bitmap data is
 * a 4-byte length followed by the file, metafile data is a length that counts its own 4 bytes, and
 * icon data is the rest of the payload with no length. CreateGraphic maps a class name to an empty
 * instance.
 */
#include "platform/graphic.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include "platform/bmp_decoder.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/font.h"
#include "platform/metafile_player.h"
#include "platform/screen.h"

namespace {
uint32_t U32(const char* p) { return qFromLittleEndian<uint32_t>(p); }
int32_t I32(const char* p) { return qFromLittleEndian<int32_t>(p); }
uint16_t U16(const char* p) { return qFromLittleEndian<uint16_t>(p); }

void AppendU32(QByteArray& out, uint32_t v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// The 4-byte length that opens bitmap and metafile data, checked against what is there.
uint32_t ReadLength(const QByteArray& payload, qsizetype offset) {
  // Rejects a negative offset and fewer than 4 bytes after it.
  if (offset < 0 || payload.size() - offset < 4) throw EReadError(QString::fromLatin1(Msg::ReadError));
  return U32(payload.constData() + offset);
}

QByteArray ReadWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw EStreamError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
  return f.readAll();
}

}  // namespace

// The base class accepts no file format; each subclass overrides this for its own.
void TGraphic::LoadFromFile(const QString&) { throw EInvalidGraphic(QStringLiteral("Unsupported graphic format")); }

// ---- TBitmap ----

const TClassInfo& TBitmap::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TBitmap>("TBitmap", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

void TBitmap::SetBytes(Bytes bytes) {
  // Resetting image_ and decoded_ makes ToImage decode the new bytes instead of returning a stale
  // picture.
  bytes_ = std::move(bytes);
  width_ = height_ = 0;
  image_ = QImage();
  decoded_ = false;
  // Dimensions from the info header that follows the 14-byte file header.
  if (bytes_.size >= 18) {
    const char* d = bytes_.data();
    // A 12-byte info header stores 16-bit dimensions. Larger ones store signed 32-bit dimensions,
    // where a negative height marks top-down rows, so the magnitude is taken (-480 gives 480).
    // Width is clamped to 0..2^30.
    const uint32_t headerSize = U32(d + 14);
    if (headerSize == 12 && bytes_.size >= 22) {
      width_ = U16(d + 18);
      height_ = U16(d + 20);
    } else if (headerSize >= 16 && bytes_.size >= 26) {
      const int64_t w = I32(d + 18), h = I32(d + 22);
      width_ = int(std::min<int64_t>(std::max<int64_t>(w, 0), 1 << 30));
      height_ = int(std::min<int64_t>(h < 0 ? -h : h, 1 << 30));
    }
  }
  Changed();
}

void TBitmap::ReadData(const QByteArray& payload, qsizetype offset) {
  const uint32_t length = ReadLength(payload, offset);
  // The length must fit in what follows its own 4 bytes. For a 100-byte payload at offset 0, up to
  // 96 is accepted.
  if (qsizetype(length) > payload.size() - offset - 4) throw EReadError(QString::fromLatin1(Msg::ReadError));
  // A zero length, which WriteData produces for an empty bitmap, reads back as an empty bitmap.
  if (length == 0) return Clear();
  const char* d = payload.constData() + offset + 4;
  if (length < 14 || d[0] != 'B' || d[1] != 'M') throw EInvalidGraphic(QString::fromLatin1(Msg::InvalidBitmap));
  // The slice starts after the length word and shares the payload's buffer.
  SetBytes({payload, offset + 4, qsizetype(length)});
}

void TBitmap::WriteData(QByteArray& out) const {
  AppendU32(out, uint32_t(bytes_.size));
  out.append(bytes_.data(), bytes_.size);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto b = std::make_unique<TBitmap>();
  // Going through SetBytes recomputes the size and shares the bytes. The clone decodes its own
  // image on first use.
  b->SetBytes(bytes_);
  return b;
}

QImage TBitmap::ToImage() const {
  if (!decoded_) {
    // The flag is set before decoding, so undecodable data is tried only once and image_ stays
    // null.
    decoded_ = true;
    if (!Empty()) image_ = DecodeBmpFile(bytes_.data(), bytes_.size);
  }
  return image_;
}

void TBitmap::LoadFromBytes(const QByteArray& file) {
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') throw EInvalidGraphic(QString::fromLatin1(Msg::InvalidBitmap));
  SetBytes({file, 0, file.size()});
}

void TBitmap::LoadFromFile(const QString& path) { LoadFromBytes(ReadWholeFile(path)); }

namespace {
// A 32-bit bitmap file that keeps the alpha channel: a 108-byte info header whose colour
// masks include alpha. (Qt writes images with alpha as 24-bit bitmaps.)
QByteArray BitmapWithAlpha(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  // Four bytes per pixel: a 10x10 image gives 400, and the file is 14 + 108 + 400 = 522 bytes.
  const uint32_t pixels = uint32_t(image.width()) * uint32_t(image.height()) * 4;
  QByteArray file;
  file.reserve(int(14 + 108 + pixels));
  auto u16 = [&file](uint16_t v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
  file.append("BM");
  AppendU32(file, 14 + 108 + pixels);
  AppendU32(file, 0);
  // Offset of the pixel data, which starts right after both headers.
  AppendU32(file, 14 + 108);
  AppendU32(file, 108);
  AppendU32(file, uint32_t(image.width()));
  AppendU32(file, uint32_t(image.height()));
  u16(1);
  u16(32);
  AppendU32(file, 3);  // colour masks follow
  AppendU32(file, pixels);
  AppendU32(file, 3780);  // 96 dpi
  AppendU32(file, 3780);
  AppendU32(file, 0);
  AppendU32(file, 0);
  for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) AppendU32(file, mask);
  AppendU32(file, 0x73524742);  // sRGB
  // Zero-fills the rest of the info header. 40 standard bytes + 16 of masks + 4 of colour space +
  // these 48 make the 108.
  file.append(QByteArray(36 + 12, '\0'));
  // Rows are written bottom-up because the height is positive. Each QRgb written little-endian
  // lands as blue, green, red, alpha, which matches the masks above.
  for (int y = image.height() - 1; y >= 0; --y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) AppendU32(file, line[x]);
  }
  return file;
}
}  // namespace

void TBitmap::SetImage(const QImage& image) {
  if (image.isNull()) return Clear();
  // Images with alpha take the hand-built path; the others go through Qt's BMP writer.
  if (image.hasAlphaChannel()) {
    const QByteArray file = BitmapWithAlpha(image);
    SetBytes({file, 0, file.size()});
    // This must follow SetBytes, which clears the cache. Caching the source image lets ToImage
    // skip decoding the bytes just made.
    image_ = image.convertToFormat(QImage::Format_ARGB32);
    decoded_ = true;
    return;
  }
  QByteArray file;
  QBuffer buffer(&file);
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
  SetBytes({file, 0, file.size()});
  image_ = image;
  decoded_ = true;
}

void TBitmap::Clear() {
  // Returning on an already empty bitmap avoids a needless Changed.
  if (Empty()) return;
  SetBytes({});
}

void TBitmap::Assign(const TPersistent& source) {
  // Matched through the class info, so any class registered as inheriting TBitmap is accepted.
  if (source.ClassInfo().InheritsFrom(TBitmap::StaticClassInfo())) {
    SetBytes(static_cast<const TBitmap&>(source).bytes_);
    return;
  }
  TPersistent::Assign(source);
}

void TBitmap::DefineProperties(TPropertyFiler& filer) {
  // hasData is false for an empty bitmap, so nothing is written for it. On read, the whole payload
  // is the bitmap data, starting at offset 0.
  filer.DefineBinaryProperty(
      QStringLiteral("Data"), [this](const QByteArray& payload) { ReadData(payload, 0); },
      [this](QByteArray& out) { WriteData(out); }, !Empty());
}

// ---- TMetafile ----

const TClassInfo& TMetafile::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TMetafile>("TMetafile", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

bool TMetafile::Enhanced() const {
  // Checks the first 32-bit value and a signature at byte 40 of the data.
  return bytes_.size >= 44 && U32(bytes_.data()) == 1 && U32(bytes_.data() + 40) == 0x464D4520;
}

void TMetafile::SetBytes(Bytes bytes) {
  bytes_ = std::move(bytes);
  // fromRawData wraps the slice without copying; the size is measured at the screen's pixels per
  // inch.
  const QSize size = MetafileSize(QByteArray::fromRawData(bytes_.data(), bytes_.size), ScreenPixelsPerInch());
  width_ = size.width();
  height_ = size.height();
  Changed();
}

void TMetafile::ReadData(const QByteArray& payload, qsizetype offset) {
  const uint32_t length = ReadLength(payload, offset);  // counts itself
  // The length counts its own 4 bytes: a 100-byte metafile is stored with length 104. Anything
  // under 4, or longer than what remains, is rejected.
  if (length < 4 || qsizetype(length) > payload.size() - offset) throw EReadError(QString::fromLatin1(Msg::ReadError));
  SetBytes({payload, offset + 4, qsizetype(length) - 4});
}

void TMetafile::WriteData(QByteArray& out) const {
  AppendU32(out, uint32_t(bytes_.size + 4));
  out.append(bytes_.data(), bytes_.size);
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
  auto m = std::make_unique<TMetafile>();
  m->SetBytes(bytes_);
  return m;
}

namespace {
// A function-local static, so one renderer serves every metafile.
TMetafile::Renderer& RendererSlot() {
  static TMetafile::Renderer renderer;
  return renderer;
}
}  // namespace

void TMetafile::SetRenderer(Renderer renderer) { RendererSlot() = std::move(renderer); }

QImage TMetafile::ToImage() const {
  if (Empty()) return QImage();
  // An installed renderer takes precedence and receives a detached copy of the bytes.
  if (RendererSlot()) return RendererSlot()(bytes_.copy(), QSize(width_, height_));
  // Drawn by the player on a transparent image of the natural size.
  if (width_ <= 0 || height_ <= 0 || int64_t(width_) * height_ > (int64_t(1) << 24)) return QImage();
  QImage image(width_, height_, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  TCanvas canvas(&image);
  PlayMetafile(bytes_.copy(), canvas, image.rect());
  return image;
}

void TMetafile::Play(TCanvas& canvas, const QRect& rect) const {
  // The wrapper shares memory with bytes_, which stays alive for the whole call.
  if (!Empty()) PlayMetafile(QByteArray::fromRawData(bytes_.data(), bytes_.size), canvas, rect);
}

void TMetafile::LoadFromBytes(const QByteArray& file) {
  if (!IsMetafile(file)) throw EInvalidGraphic(QStringLiteral("Metafile is not valid"));
  SetBytes({file, 0, file.size()});
}

void TMetafile::LoadFromFile(const QString& path) { LoadFromBytes(ReadWholeFile(path)); }

void TMetafile::Assign(const TPersistent& source) {
  // The other metafile's slice is shared, and the size is recomputed.
  if (const auto* m = dynamic_cast<const TMetafile*>(&source)) return SetBytes(m->bytes_);
  TPersistent::Assign(source);
}

// ---- TIcon ----

const TClassInfo& TIcon::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TIcon>("TIcon", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

int TIcon::Width() const {
  // 22 bytes are the 6-byte icon header plus one 16-byte directory entry. Width and height are
  // that entry's first two bytes, where 0 stands for 256.
  if (bytes_.size < 22) return 0;
  const int w = static_cast<unsigned char>(bytes_.data()[6]);
  return w == 0 ? 256 : w;
}

int TIcon::Height() const {
  if (bytes_.size < 22) return 0;
  const int h = static_cast<unsigned char>(bytes_.data()[7]);
  return h == 0 ? 256 : h;
}

void TIcon::ReadData(const QByteArray& payload, qsizetype offset) {
  // An offset equal to the size is allowed and yields an empty icon.
  if (offset < 0 || offset > payload.size()) throw EReadError(QString::fromLatin1(Msg::ReadError));
  // Unlike a bitmap, the icon data is not checked here; everything from offset to the end is kept.
  bytes_ = {payload, offset, payload.size() - offset};
  image_ = QImage();
  decoded_ = false;
  Changed();
}

void TIcon::WriteData(QByteArray& out) const { out.append(bytes_.data(), bytes_.size); }

std::unique_ptr<TGraphic> TIcon::Clone() const {
  auto i = std::make_unique<TIcon>();
  // The bytes are copied directly, without Changed; the clone starts with decoded_ false.
  i->bytes_ = bytes_;
  return i;
}

QImage TIcon::ToImage() const {
  if (!decoded_) {
    decoded_ = true;
    if (!Empty()) image_ = QImage::fromData(QByteArray::fromRawData(bytes_.data(), bytes_.size), "ICO");
  }
  return image_;
}

void TIcon::LoadFromFile(const QString& path) {
  const QByteArray file = ReadWholeFile(path);
  // Requires the first two 16-bit fields to be 0 and 1.
  if (file.size() < 6 || U16(file.constData()) != 0 || U16(file.constData() + 2) != 1)
    throw EInvalidGraphic(QStringLiteral("Icon image is not valid"));
  ReadData(file, 0);
}

void TIcon::Assign(const TPersistent& source) {
  if (const auto* i = dynamic_cast<const TIcon*>(&source)) {
    bytes_ = i->bytes_;
    image_ = QImage();
    decoded_ = false;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// Names match without regard to case; any other name gives null.
std::unique_ptr<TGraphic> CreateGraphic(const QString& className) {
  if (className.compare(QLatin1String("TBitmap"), Qt::CaseInsensitive) == 0) return std::make_unique<TBitmap>();
  if (className.compare(QLatin1String("TMetafile"), Qt::CaseInsensitive) == 0) return std::make_unique<TMetafile>();
  if (className.compare(QLatin1String("TIcon"), Qt::CaseInsensitive) == 0) return std::make_unique<TIcon>();
  return nullptr;
}
