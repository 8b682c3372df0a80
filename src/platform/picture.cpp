/*
 * Owns at most one graphic, passes the graphic's change notifications on as the picture's own, and
 * stores it under the binary "Data" property. The stored form is a length byte, up to 63
 * class-name characters in code page 1252, then whatever the graphic itself writes.
 */
#include "platform/picture.h"

#include "platform/cp1252.h"
#include "platform/exceptions.h"

const TClassInfo& TPicture::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TPicture>("TPicture", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // Routes each change of the owned graphic to the picture's Changed; the graphic is owned here,
  // so the captured this lives as long as the hook.
  if (graphic_) graphic_->OnChange = [this] { Changed(); };
  Changed();
}

void TPicture::Assign(const TPersistent& source) {
  if (const auto* p = dynamic_cast<const TPicture*>(&source)) {
    // Clones, so two pictures never share one graphic; an empty source picture clears this one.
    SetGraphic(p->graphic_ ? p->graphic_->Clone() : nullptr);
    return;
  }
  if (const auto* g = dynamic_cast<const TGraphic*>(&source)) {
    SetGraphic(g->Clone());
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::ReadData(const QByteArray& payload) {
  if (payload.isEmpty()) throw EReadError(QString::fromLatin1(Msg::ReadError));
  const int length = static_cast<unsigned char>(payload[0]);
  // The class name is a short string of at most 63 characters; anything longer
  // names no graphic class.
  if (payload.size() < 1 + length) throw EReadError(QString::fromLatin1(Msg::ReadError));
  const QString className = FromCp1252(payload.constData() + 1, length);
  // A length byte of 70 with 70 name bytes present passes the size check but gives no graphic.
  std::unique_ptr<TGraphic> graphic = length <= 63 ? CreateGraphic(className) : nullptr;
  if (!graphic) return;  // an unknown graphic class leaves the picture as it was
  graphic->ReadData(payload, 1 + length);
  SetGraphic(std::move(graphic));
}

void TPicture::WriteData(QByteArray& out) const {
  const QByteArray name = ToCp1252(graphic_->ClassName()).left(63);
  out.append(char(name.size()));
  out.append(name);
  graphic_->WriteData(out);
}

void TPicture::DefineProperties(TPropertyFiler& filer) {
  filer.DefineBinaryProperty(
      QStringLiteral("Data"), [this](const QByteArray& payload) { ReadData(payload); },
      [this](QByteArray& out) { WriteData(out); }, graphic_ != nullptr);
}
