#pragma once
// Pictures that cards carry: bitmaps, metafiles and icons. Each keeps the exact
// bytes it was read from, so a card read and written again carries the same
// picture bytes; drawing uses a decoded image made on first use.
#include <QByteArray>
#include <QImage>
#include <memory>

#include "platform/graphics_object.h"

class TCanvas;

class TGraphic : public TGraphicsObject {
 public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;   // natural size in screen pixels
  virtual int Height() const = 0;
  // Reads the graphic's stream data: payload[offset..end). Raises EInvalidGraphic
  // or EReadError on malformed data.
  virtual void ReadData(const QByteArray& payload, qsizetype offset) = 0;
  // Appends the graphic's stream data.
  virtual void WriteData(QByteArray& out) const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  // The picture as pixels (null when empty or undecodable).
  virtual QImage ToImage() const = 0;
  // Loads a picture file of this graphic's format.
  virtual void LoadFromFile(const QString& path);

 protected:
  // Bytes kept without copying: a slice of a shared buffer.
  struct Bytes {
    QByteArray buffer;
    qsizetype offset = 0;
    qsizetype size = 0;
    const char* data() const { return buffer.constData() + offset; }
    QByteArray copy() const { return buffer.mid(offset, size); }
  };
};

// A bitmap: the complete bitmap file ("BM" header and device-independent bitmap).
class TBitmap : public TGraphic {
  QUILLET_PERSISTENT(TBitmap)

 public:
  bool Empty() const override { return bytes_.size == 0; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void ReadData(const QByteArray& payload, qsizetype offset) override;
  void WriteData(QByteArray& out) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  QImage ToImage() const override;
  void LoadFromFile(const QString& path) override;

  // Replaces the bitmap by a bitmap file made from the image; a null image empties it.
  void SetImage(const QImage& image);
  // Replaces the bitmap by a complete bitmap file's bytes (EInvalidGraphic if not one).
  void LoadFromBytes(const QByteArray& file);
  QByteArray FileBytes() const { return bytes_.copy(); }
  void Clear();

  void Assign(const TPersistent& source) override;
  // As a nested property ("Image.Data"): the bitmap's own data.
  void DefineProperties(TPropertyFiler& filer) override;

 private:
  void SetBytes(Bytes bytes);
  Bytes bytes_;
  int width_ = 0;
  int height_ = 0;
  mutable QImage image_;  // decoded on first use
  mutable bool decoded_ = false;
};

// A metafile: an enhanced metafile or a Windows metafile (placeable or not), kept as is.
class TMetafile : public TGraphic {
  QUILLET_PERSISTENT(TMetafile)

 public:
  bool Empty() const override { return bytes_.size == 0; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Enhanced() const;
  void ReadData(const QByteArray& payload, qsizetype offset) override;
  void WriteData(QByteArray& out) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  QImage ToImage() const override;
  void LoadFromFile(const QString& path) override;
  void LoadFromBytes(const QByteArray& file);
  QByteArray FileBytes() const { return bytes_.copy(); }
  void Assign(const TPersistent& source) override;
  // Plays the records onto the canvas, stretched into rect: vectors at any size.
  void Play(TCanvas& canvas, const QRect& rect) const;

  // A renderer for metafiles, installed by the layer that can play them back.
  using Renderer = std::function<QImage(const QByteArray& file, QSize size)>;
  static void SetRenderer(Renderer renderer);

 private:
  void SetBytes(Bytes bytes);
  Bytes bytes_;
  int width_ = 0;
  int height_ = 0;
};

// An icon: the icon file image as is.
class TIcon : public TGraphic {
  QUILLET_PERSISTENT(TIcon)

 public:
  bool Empty() const override { return bytes_.size == 0; }
  int Width() const override;
  int Height() const override;
  void ReadData(const QByteArray& payload, qsizetype offset) override;
  void WriteData(QByteArray& out) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  QImage ToImage() const override;
  void LoadFromFile(const QString& path) override;
  QByteArray FileBytes() const { return bytes_.copy(); }
  void Assign(const TPersistent& source) override;

 private:
  Bytes bytes_;
  mutable QImage image_;
  mutable bool decoded_ = false;
};

// Creates an empty graphic of a registered graphic class ("TBitmap", "TMetafile",
// "TIcon", without regard to case); null for any other name.
std::unique_ptr<TGraphic> CreateGraphic(const QString& className);
