#pragma once
// The component stream: the binary format in which card objects persist. TWriter
// and TReader share TFiler (the stream and a 1000-byte buffer); besides the
// tagged values they write and read whole objects through their published
// properties.
#include <QByteArray>
#include <QIODevice>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/control.h"
#include "platform/filer_interface.h"

enum TValueType : uint8_t {
  vaNull = 0x00,
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
  vaSingle = 0x0F,      // the later tags are accepted on reading only
  vaCurrency = 0x10,
  vaDate = 0x11,
  vaWString = 0x12,     // 4-byte count, UTF-16LE: accepted on reading
  vaInt64 = 0x13,
  vaUTF8String = 0x14,  // 4-byte length, UTF-8: text the code page cannot carry
};

enum TFilerFlag : uint8_t { ffInherited = 0x01, ffChildPos = 0x02 };

class TFiler : public TPropertyFiler {
 public:
  static constexpr int kBufferSize = 1000;
  explicit TFiler(QIODevice* stream);
  ~TFiler() override;
  QIODevice* Stream() const { return stream_; }

 protected:
  QIODevice* stream_;
  char buffer_[kBufferSize];
  int bufPos_ = 0;
  int bufEnd_ = 0;
};

class TWriter : public TFiler, public TValueWriter {
 public:
  explicit TWriter(QIODevice* stream);
  ~TWriter() override;  // flushes; a failure there is lost, so call FlushBuffer first

  // Values.
  void WriteListBegin() override;
  void WriteListEnd() override;
  void WriteSignature();
  void WritePrefix(uint8_t flags, int childPos);
  void WriteStr(const QString& text);  // a short string (cut to 255 bytes)
  void WriteInteger(int64_t value);
  void WriteFloat(double value);
  void WriteString(const QString& value) override;
  void WriteIdent(const QString& ident);
  void WriteBoolean(bool value);
  void WriteSet(const QStringList& members);
  void WriteBinary(const std::function<void(QByteArray&)>& writeData);
  void WriteValue(TValueType tag);
  void Write(const void* data, qsizetype size);
  void FlushBuffer();

  // Objects: one top-level record (signature, header, properties, children).
  void WriteObjectRecord(TComponent* component);
  void WriteComponent(TComponent* component);
  void WriteProperties(TPersistent* instance);

  void DefineProperty(const QString& name, const ReadProc& read, const WriteProc& write, bool hasData) override;
  void DefineBinaryProperty(const QString& name, const BinaryReadProc& read, const BinaryWriteProc& write,
                            bool hasData) override;

 private:
  void WriteProperty(TPersistent* instance, const TPropInfo& prop);
  void WritePropName(const QString& name);
  void WriteRaw8(uint8_t b) { Write(&b, 1); }
  QString propPath_;
};

class TReader : public TFiler, public TValueReader {
 public:
  explicit TReader(QIODevice* stream);
  // Moves the stream back to just after the last byte consumed.
  ~TReader() override;

  // Values.
  void ReadListBegin() override;
  bool EndOfList() override;
  void ReadListEnd() override;
  void ReadSignature();
  void ReadPrefix(uint8_t* flags, int* childPos);
  QString ReadStr();
  int32_t ReadInteger();
  double ReadFloat();
  QString ReadString() override;
  QString ReadIdent();
  bool ReadBoolean();
  QByteArray ReadBinary();
  TValueType ReadValue();
  TValueType NextValue();
  void SkipValue();
  void Read(void* data, qsizetype size);
  // Bytes the stream still holds after the current position.
  qsizetype Remaining() const;

  // Objects. Reads a whole list of top-level records into the owner and parent,
  // calling proc with each object right after it has been read; afterwards every
  // object read receives its loaded notification, in reading order.
  void ReadComponents(TComponent* owner, TControlContainer* parent,
                      const std::function<void(TComponent*)>& proc);
  TComponent* ReadComponent();
  void ReadProperty(TPersistent* instance);

  // May replace the name that is about to be given to a new object.
  std::function<void(TReader&, TComponent*, QString& name)> OnSetName;
  // Called for a stored event-handler name that cannot be resolved; set *error
  // to false to declare it harmless.
  std::function<void(TReader&, const QString& methodName, bool* error)> OnFindMethod;

  // When set, only classes descending from this one may be created: a card file
  // holds card objects, and any other registered class counts as not found.
  const TClassInfo* RequiredBase = nullptr;

  TComponent* Owner() const { return owner_; }
  TControlContainer* Parent() const { return parent_; }

  void DefineProperty(const QString& name, const ReadProc& read, const WriteProc& write, bool hasData) override;
  void DefineBinaryProperty(const QString& name, const BinaryReadProc& read, const BinaryWriteProc& write,
                            bool hasData) override;

 private:
  void ReadBuffer();
  uint8_t ReadByte();
  uint8_t PeekByte();
  void CheckValue(TValueType expected);
  void SkipBytes(qsizetype count);
  void SkipSetBody();
  void SkipProperty();
  void SkipComponent(bool skipHeader);
  void ReadPropValue(TPersistent* instance, const TPropInfo& prop);
  void ReadData(TComponent* instance);
  int32_t ReadIntegerOfType(const TTypeInfo& type);

  // A short string kept as its bytes: names of plain ASCII are looked up as they
  // stand, so reading a property allocates nothing for its name.
  struct ShortName {
    char text[255];
    int size = 0;
    bool ascii = true;
    QString decoded;  // the text, for names that are not plain ASCII
    QString ToString() const;
    int IndexOf(char c, int from) const {
      for (int i = from; i < size; ++i)
        if (text[i] == c) return i;
      return -1;
    }
    // Calls lookup with the part [from, to) as a QLatin1String or a QStringView.
    template <class F>
    auto Lookup(int from, int to, F lookup) const {
      return ascii ? lookup(QLatin1String(text + from, to - from)) : lookup(QStringView(decoded).mid(from, to - from));
    }
  };
  void ReadShortName(ShortName& out);
  // An identifier; "False", "True" and "nil" come as their bare tags.
  void ReadIdent(ShortName& out);

  TComponent* owner_ = nullptr;
  TControlContainer* parent_ = nullptr;
  std::vector<TComponent*> loaded_;
  QString propName_;       // the last part of the property name being read
  bool canHandleExcepts_ = false;
  bool propertyConsumed_ = false;
  int depth_ = 0;          // nesting of lists and records, bounded against hostile input
};

// 80-bit extended precision, as the stream stores floating-point values.
void DoubleToExtended(double value, uint8_t out[10]);
double ExtendedToDouble(const uint8_t in[10]);
