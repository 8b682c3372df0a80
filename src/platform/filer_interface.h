#pragma once
// What a persistent object sees of the stream when it writes or reads values of
// its own (a string list's lines, a picture's data). The component stream codec
// implements these; objects below it need not know the stream's bytes.
#include <QByteArray>
#include <QString>
#include <functional>

class TValueReader {
 public:
  virtual ~TValueReader() = default;
  virtual void ReadListBegin() = 0;
  virtual bool EndOfList() = 0;
  virtual void ReadListEnd() = 0;
  virtual QString ReadString() = 0;
};

class TValueWriter {
 public:
  virtual ~TValueWriter() = default;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
  virtual void WriteString(const QString& value) = 0;
};

// Handed to TPersistent::DefineProperties: the writer writes a defined value when
// hasData is true; the reader calls the read function when the name is the one it read.
class TPropertyFiler {
 public:
  virtual ~TPropertyFiler() = default;
  using ReadProc = std::function<void(TValueReader&)>;
  using WriteProc = std::function<void(TValueWriter&)>;
  // Binary values: the reader hands over the whole payload (shared, not copied);
  // the writer appends the payload to the buffer it is given.
  using BinaryReadProc = std::function<void(const QByteArray& payload)>;
  using BinaryWriteProc = std::function<void(QByteArray& payload)>;

  virtual void DefineProperty(const QString& name, const ReadProc& read, const WriteProc& write, bool hasData) = 0;
  virtual void DefineBinaryProperty(const QString& name, const BinaryReadProc& read,
                                    const BinaryWriteProc& write, bool hasData) = 0;
};
