/*
 * Implements the byte level of the component stream, in which each value is a tag byte followed by
 * a little-endian payload. TWriter collects output in a 1000-byte buffer and flushes it to the
 * stream, and TReader fills the same kind of buffer from the stream and serves reads from it. Each
 * Write method emits a tag through WriteValue and then its payload; the matching Read method
 * checks the tag and decodes it. SkipValue walks the payload of any known tag without interpreting
 * it, so a rejected value can be stepped over and the reader stays at the next value.
 * Floating-point values travel as 80-bit extended numbers.
 */
#include "document/component_stream.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

#include "platform/cp1252.h"
#include "document/stream_internal.h"
#include "platform/exceptions.h"

using namespace stream_internal;

// ---- floating point ----

void DoubleToExtended(double value, uint8_t out[10]) {
  // memcpy reads the IEEE bits of the double without breaking aliasing rules.
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  const bool negative = bits >> 63;
  const int exp = int((bits >> 52) & 0x7FF);
  uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
  uint64_t mantissa = 0;
  int extExp = 0;
  // The extended format stores the integer bit explicitly, so infinity and NaN keep bit 63 set
  // above the shifted fraction.
  if (exp == 0x7FF) {  // infinity or NaN
    extExp = 0x7FFF;
    mantissa = (uint64_t(1) << 63) | (frac << 11);
  } else if (exp == 0) {
    // Example: the smallest subnormal has frac = 1; it is shifted 52 times, so e = -1074, extExp =
    // 15309 and mantissa = 1 << 63. Zero leaves both fields at 0, and only its sign is written.
    if (frac != 0) {  // subnormal: normalise, the extended exponent range holds it
      int e = -1022;
      while (!(frac & (uint64_t(1) << 52))) {
        frac <<= 1;
        --e;
      }
      extExp = e + 16383;
      mantissa = frac << 11;
    }
  } else {
    // Rebiasing from 1023 to 16383: 1.0 has exp 1023, so extExp = 16383 and mantissa = 1 << 63.
    extExp = exp - 1023 + 16383;
    mantissa = (uint64_t(1) << 63) | (frac << 11);
  }
  // Layout: eight mantissa bytes, then two bytes holding the sign bit and the 15-bit exponent.
  qToLittleEndian(mantissa, out);
  qToLittleEndian(uint16_t(extExp | (negative ? 0x8000 : 0)), out + 8);
}

double ExtendedToDouble(const uint8_t in[10]) {
  const uint64_t mantissa = qFromLittleEndian<uint64_t>(in);
  const uint16_t se = qFromLittleEndian<uint16_t>(in + 8);
  const bool negative = se & 0x8000;
  const int exp = se & 0x7FFF;
  double v;
  if (exp == 0x7FFF)
    v = (mantissa << 1) ? std::nan("") : HUGE_VAL;
  else
    v = std::ldexp(double(mantissa), exp - 16383 - 63);
  return negative ? -v : v;
}

// ---- TFiler ----

TFiler::TFiler(QIODevice* stream) : stream_(stream) {}
TFiler::~TFiler() = default;

// ---- TWriter: values ----

TWriter::TWriter(QIODevice* stream) : TFiler(stream) {}

// A destructor must not throw, so a failed final flush is swallowed here.
TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (const Exception&) {
  }
}

void TWriter::FlushBuffer() {
  if (bufPos_ == 0) return;
  const qint64 written = stream_->write(buffer_, bufPos_);
  const int count = bufPos_;
  // bufPos_ is reset before raising, so a later flush (the destructor's) does not write the same
  // bytes again.
  bufPos_ = 0;
  if (written != count) throw EWriteError(QString::fromLatin1(Msg::WriteError));
}

void TWriter::Write(const void* data, qsizetype size) {
  const char* p = static_cast<const char*>(data);
  // Flushing first keeps the buffered bytes ahead of the large payload in the stream.
  if (size > kBufferSize) {  // large payloads go straight to the stream
    FlushBuffer();
    if (stream_->write(p, size) != size) throw EWriteError(QString::fromLatin1(Msg::WriteError));
    return;
  }
  while (size > 0) {
    // Fills what is left of the buffer. Example: bufPos_ 990 and size 30 copy 10 bytes, flush,
    // then copy the other 20.
    const qsizetype n = std::min<qsizetype>(size, kBufferSize - bufPos_);
    std::memcpy(buffer_ + bufPos_, p, size_t(n));
    bufPos_ += int(n);
    p += n;
    size -= n;
    if (bufPos_ == kBufferSize) FlushBuffer();
  }
}

void TWriter::WriteValue(TValueType tag) { WriteRaw8(tag); }
void TWriter::WriteListBegin() { WriteValue(vaList); }
void TWriter::WriteListEnd() { WriteValue(vaNull); }
void TWriter::WriteSignature() { Write("TPF0", 4); }

void TWriter::WritePrefix(uint8_t flags, int childPos) {
  if (flags == 0) return;
  // The prefix is written only when some flag is set. Its top nibble F cannot start a value, since
  // every tag is below 0xF0.
  WriteRaw8(uint8_t(0xF0 | flags));
  if (flags & ffChildPos) WriteInteger(childPos);
}

void TWriter::WriteStr(const QString& text) {
  // The length is one byte, so the encoded text is cut to 255 bytes.
  const QByteArray bytes = ToCp1252(text).left(255);
  WriteRaw8(uint8_t(bytes.size()));
  Write(bytes.constData(), bytes.size());
}

void TWriter::WriteInteger(int64_t value) {
  // The narrowest tag that holds the value is chosen: 100 takes vaInt8, 200 takes vaInt16 with
  // bytes C8 00, and 40000 takes vaInt32.
  if (value >= -128 && value <= 127) {
    WriteValue(vaInt8);
    WriteRaw8(uint8_t(int8_t(value)));
  } else if (value >= -32768 && value <= 32767) {
    WriteValue(vaInt16);
    char b[2];
    qToLittleEndian(int16_t(value), b);
    Write(b, 2);
  } else {
    WriteValue(vaInt32);
    char b[4];
    qToLittleEndian(int32_t(value), b);
    Write(b, 4);
  }
}

void TWriter::WriteFloat(double value) {
  uint8_t b[10];
  DoubleToExtended(value, b);
  WriteValue(vaExtended);
  Write(b, 10);
}

void TWriter::WriteString(const QString& value) {
  bool fits = true;
  const QByteArray bytes = ToCp1252(value, &fits);
  char len[4];
  if (!fits) {
    // Text the code page cannot carry keeps every character as UTF-8.
    const QByteArray utf8 = value.toUtf8();
    WriteValue(vaUTF8String);
    qToLittleEndian(uint32_t(utf8.size()), len);
    Write(len, 4);
    Write(utf8.constData(), utf8.size());
  } else if (bytes.size() <= 255) {
    WriteValue(vaString);
    WriteRaw8(uint8_t(bytes.size()));
    Write(bytes.constData(), bytes.size());
  } else {
    WriteValue(vaLString);
    qToLittleEndian(uint32_t(bytes.size()), len);
    Write(len, 4);
    Write(bytes.constData(), bytes.size());
  }
}

void TWriter::WriteIdent(const QString& ident) {
  // The comparison ignores case, so "true" is stored as the bare vaTrue tag and reads back as
  // "True".
  if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
    WriteValue(vaFalse);
  else if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
    WriteValue(vaTrue);
  else if (ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
    WriteValue(vaNil);
  else {
    WriteValue(vaIdent);
    WriteStr(ident);
  }
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }

void TWriter::WriteSet(const QStringList& members) {
  WriteValue(vaSet);
  for (const QString& m : members) WriteStr(m);
  // An empty short string ends the set, so the member names themselves are never empty.
  WriteStr(QString());
}

void TWriter::WriteBinary(const std::function<void(QByteArray&)>& writeData) {
  // The payload is built completely first, so its length can precede it in the stream.
  QByteArray payload;
  writeData(payload);
  WriteValue(vaBinary);
  char len[4];
  qToLittleEndian(uint32_t(payload.size()), len);
  Write(len, 4);
  Write(payload.constData(), payload.size());
}

// ---- TReader: values ----

TReader::TReader(QIODevice* stream) : TFiler(stream) {}

TReader::~TReader() {
  // Give back what was buffered but not consumed, so data after the list stays readable.
  if (bufPos_ < bufEnd_ && !stream_->isSequential()) stream_->seek(stream_->pos() - (bufEnd_ - bufPos_));
}

void TReader::ReadBuffer() {
  const qint64 n = stream_->read(buffer_, kBufferSize);
  // The end of the stream and a failed read both count as a read error.
  if (n <= 0) ThrowRead(Msg::ReadError);
  bufPos_ = 0;
  bufEnd_ = int(n);
}

qsizetype TReader::Remaining() const {
  // A sequential stream reports only what is already available; a file reports its size minus its
  // position.
  const qint64 rest = stream_->isSequential() ? stream_->bytesAvailable() : stream_->size() - stream_->pos();
  return qsizetype(bufEnd_ - bufPos_) + qsizetype(std::max<qint64>(rest, 0));
}

void TReader::Read(void* data, qsizetype size) {
  char* p = static_cast<char*>(data);
  // The buffered bytes are used first. The rest is read directly when it is at least a buffer
  // long; otherwise it comes from a single refill.
  const qsizetype buffered = std::min<qsizetype>(size, bufEnd_ - bufPos_);
  std::memcpy(p, buffer_ + bufPos_, size_t(buffered));
  bufPos_ += int(buffered);
  p += buffered;
  size -= buffered;
  if (size == 0) return;
  if (size >= kBufferSize) {  // large payloads come straight from the stream
    if (stream_->read(p, size) != size) ThrowRead(Msg::ReadError);
    return;
  }
  ReadBuffer();
  // A single refill must supply every byte that is still needed, or the stream is too short.
  if (bufEnd_ < size) ThrowRead(Msg::ReadError);
  std::memcpy(p, buffer_, size_t(size));
  bufPos_ = int(size);
}

void TReader::SkipBytes(qsizetype count) {
  // The count is checked against what the stream holds before anything moves, so a bogus length
  // fails without skipping.
  if (count < 0 || count > Remaining()) ThrowRead(Msg::ReadError);
  const qsizetype buffered = std::min<qsizetype>(count, bufEnd_ - bufPos_);
  bufPos_ += int(buffered);
  count -= buffered;
  // Only the part beyond the buffer needs a seek, and a sequential stream that cannot seek fails
  // here.
  if (count > 0 && !stream_->seek(stream_->pos() + count)) ThrowRead(Msg::ReadError);
}

uint8_t TReader::ReadByte() {
  if (bufPos_ == bufEnd_) ReadBuffer();
  return uint8_t(buffer_[bufPos_++]);
}

uint8_t TReader::PeekByte() {
  if (bufPos_ == bufEnd_) ReadBuffer();
  return uint8_t(buffer_[bufPos_]);
}

TValueType TReader::ReadValue() { return TValueType(ReadByte()); }
TValueType TReader::NextValue() { return TValueType(PeekByte()); }

void TReader::CheckValue(TValueType expected) {
  if (ReadValue() != expected) {
    // Stepping back lets SkipValue see the tag and consume its whole payload, so the reader stays
    // aligned when the error is raised.
    --bufPos_;  // the byte is still in the buffer: skip the whole value, then fail
    SkipValue();
    ThrowRead(Msg::InvalidPropertyValue);
  }
}

void TReader::ReadListBegin() { CheckValue(vaList); }
bool TReader::EndOfList() { return PeekByte() == vaNull; }
void TReader::ReadListEnd() { CheckValue(vaNull); }

void TReader::ReadSignature() {
  char sig[4];
  Read(sig, 4);
  if (std::memcmp(sig, "TPF0", 4) != 0) ThrowRead(Msg::InvalidImage);
}

void TReader::ReadPrefix(uint8_t* flags, int* childPos) {
  *flags = 0;
  *childPos = 0;
  const uint8_t b = PeekByte();
  // A byte without the F top nibble is the start of the class name, so nothing is consumed and
  // both outputs stay 0.
  if ((b & 0xF0) != 0xF0) return;
  ReadByte();
  *flags = b & 0x0F;
  if (*flags & ffChildPos) *childPos = ReadInteger();
}

QString TReader::ReadStr() {
  const uint8_t len = ReadByte();
  // A one-byte length never exceeds 255, so the fixed buffer always holds the text.
  char text[255];
  Read(text, len);
  return FromCp1252(text, len);
}

void TReader::ReadShortName(ShortName& out) {
  out.size = ReadByte();
  Read(out.text, out.size);
  // A plain ASCII name is looked up from its bytes; only other names are decoded.
  out.ascii = true;
  for (int i = 0; i < out.size; ++i)
    if (uchar(out.text[i]) >= 0x80) out.ascii = false;
  if (!out.ascii) out.decoded = FromCp1252(out.text, out.size);
}

QString TReader::ShortName::ToString() const { return FromCp1252(text, size); }

void TReader::ReadIdent(ShortName& out) {
  // The bare tags are filled in as their words, so callers treat them like any other identifier.
  const auto bare = [&out](const char* name) {
    out.size = int(qstrlen(name));
    std::memcpy(out.text, name, size_t(out.size));
    out.ascii = true;
  };
  switch (ReadValue()) {
    case vaIdent: return ReadShortName(out);
    case vaFalse: return bare("False");
    case vaTrue: return bare("True");
    case vaNil: return bare("nil");
    default: ThrowRead(Msg::InvalidPropertyValue);
  }
}

int32_t TReader::ReadInteger() {
  switch (ReadValue()) {
    case vaInt8: return int8_t(ReadByte());
    case vaInt16: {
      char b[2];
      Read(b, 2);
      return qFromLittleEndian<int16_t>(b);
    }
    case vaInt32: {
      char b[4];
      Read(b, 4);
      return qFromLittleEndian<int32_t>(b);
    }
    default: ThrowRead(Msg::InvalidPropertyValue);
  }
}

double TReader::ReadFloat() {
  // An integer is accepted wherever a float is expected: a vaInt8 of 5 reads as 5.0.
  if (NextValue() == vaExtended) {
    ReadValue();
    uint8_t b[10];
    Read(b, 10);
    return ExtendedToDouble(b);
  }
  return ReadInteger();
}

QString TReader::ReadString() {
  char len[4];
  const TValueType tag = ReadValue();
  switch (tag) {
    case vaString: return ReadStr();
    case vaLString:
    case vaUTF8String:
    case vaWString: {
      Read(len, 4);
      const uint32_t count = qFromLittleEndian<uint32_t>(len);
      // The count of vaWString is in UTF-16 units, two bytes each; the other tags count bytes.
      const uint64_t bytes = tag == vaWString ? uint64_t(count) * 2 : count;
      // The declared length is checked against the stream before the array is allocated.
      if (bytes > uint64_t(Remaining())) ThrowRead(Msg::ReadError);
      QByteArray data(qsizetype(bytes), Qt::Uninitialized);
      Read(data.data(), data.size());
      if (tag == vaLString) return FromCp1252(data);
      if (tag == vaUTF8String) return QString::fromUtf8(data);
      QString text(qsizetype(count), Qt::Uninitialized);
      // Each pair of bytes becomes one UTF-16 code unit.
      for (uint32_t i = 0; i < count; ++i) text[i] = QChar(qFromLittleEndian<uint16_t>(data.constData() + 2 * i));
      return text;
    }
    default: ThrowRead(Msg::InvalidPropertyValue);
  }
}

QString TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent: return ReadStr();
    case vaFalse: return QStringLiteral("False");
    case vaTrue: return QStringLiteral("True");
    case vaNil: return QStringLiteral("nil");
    default: ThrowRead(Msg::InvalidPropertyValue);
  }
}

bool TReader::ReadBoolean() {
  const TValueType v = ReadValue();
  if (v != vaTrue && v != vaFalse) ThrowRead(Msg::InvalidPropertyValue);
  return v == vaTrue;
}

QByteArray TReader::ReadBinary() {
  CheckValue(vaBinary);
  char len[4];
  Read(len, 4);
  const uint32_t count = qFromLittleEndian<uint32_t>(len);
  // Never allocate from a declared length before the stream shows it holds that much.
  if (count > uint64_t(Remaining())) ThrowRead(Msg::ReadError);
  QByteArray data(qsizetype(count), Qt::Uninitialized);
  Read(data.data(), data.size());
  return data;
}

void TReader::SkipSetBody() {
  // The loop reads member names until the empty name that ends the set.
  while (!ReadStr().isEmpty()) {
  }
}

void TReader::SkipValue() {
  // The guard on depth_ covers every nested list, collection and record that SkipValue enters.
  DepthGuard guard(depth_);
  char len[4];
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: return;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      return;
    case vaInt8: return SkipBytes(1);
    case vaInt16: return SkipBytes(2);
    case vaInt32: return SkipBytes(4);
    case vaExtended: return SkipBytes(10);
    case vaString:
    // Short strings and identifiers carry a one-byte length.
    case vaIdent: return SkipBytes(ReadByte());
    case vaBinary:
    case vaLString:
    case vaUTF8String:
      Read(len, 4);
      return SkipBytes(qsizetype(qFromLittleEndian<uint32_t>(len)));
    case vaWString:
      Read(len, 4);
      return SkipBytes(qsizetype(qFromLittleEndian<uint32_t>(len)) * 2);
    case vaSet: return SkipSetBody();
    // A collection is a run of items, each one an optional integer index and then a property list
    // closed by vaNull; another vaNull closes the collection.
    case vaCollection:
      while (!EndOfList()) {
        const TValueType next = NextValue();
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) SkipValue();  // item index
        CheckValue(vaList);
        while (!EndOfList()) SkipProperty();
        ReadListEnd();
      }
      ReadListEnd();
      return;
    // vaSingle is 4 bytes, and vaCurrency, vaDate and vaInt64 are 8 bytes each.
    case vaSingle: return SkipBytes(4);
    case vaCurrency:
    case vaDate:
    case vaInt64: return SkipBytes(8);
    default: ThrowRead(Msg::InvalidPropertyValue);
  }
}

void TReader::SkipProperty() {
  // A property is a short-string name followed by one value.
  ReadStr();
  SkipValue();
}
