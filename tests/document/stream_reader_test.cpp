// The reader against damaged and unusual input: every failure has its class and
// message, a failing object is destroyed, earlier ones stay unannounced, and
// every value kind can be skipped.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include "document/component_stream.h"
#include "objects/image.h"
#include "objects/line_shape.h"
#include "platform/class_registry.h"
#include "platform/exceptions.h"
#include "qt_printers.h"

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }
// A short string as the stream stores names and identifiers: one count byte, then the characters.
QByteArray Str(const char* s) { return QByteArray(1, char(qstrlen(s))) + s; }

// A line record body after the signature, with extra property bytes inserted.
QByteArray LineRecord(const char* name, const QByteArray& extraProps = {}) {
  // Left is stored as the integer 10. The two zero bytes end the record, and callers append one
  // more zero to close the surrounding list.
  return "TPF0" + Str("TGLineShape") + Str(name) + Str("Left") + Hex("02 0A") + extraProps + Hex("00 00");
}

// An image record whose picture holds the given graphic class and data.
QByteArray ImageRecord(const char* name, const char* graphicClass, const QByteArray& graphicData) {
  const QByteArray payload = Str(graphicClass) + graphicData;
  QByteArray length(4, '\0');
  // The binary length covers the graphic class name and its data. It follows tag 0A as four
  // little-endian bytes.
  qToLittleEndian(uint32_t(payload.size()), length.data());
  return "TPF0" + Str("TGImage") + Str(name) + Str("Picture.Data") + Hex("0A") + length + payload + Hex("00 00");
}

// Counts Loaded calls across all instances, so a test can tell whether the reader announced the
// objects it created.
class CountingLine : public TGLineShape {
 public:
  using TGLineShape::TGLineShape;
  void Loaded() override {
    TGLineShape::Loaded();
    ++loadedCount;
  }
  // Shared by all instances, so tests reset it to zero before each read.
  static int loadedCount;
};
int CountingLine::loadedCount = 0;

struct ReadResult {
  QString exceptionClass;
  QString message;
  int objects = 0;
};

// Each call reads into a new owner and panel. An empty class and message mean no exception was
// raised; objects is counted either way.
ReadResult ReadList(QByteArray bytes) {
  ClassRegistry::Register<TGLineShape>();
  ClassRegistry::Register<TGImage>();
  ReadResult result;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TComponent owner(nullptr);
  TControlContainer panel;
  // Every Exception is caught here, so the cases can compare its class and message instead of
  // aborting the test.
  try {
    TReader reader(&buffer);
    reader.ReadComponents(&owner, &panel, nullptr);
  } catch (const Exception& e) {
    result.exceptionClass = e.ClassName();
    result.message = e.Message();
  }
  // Counted after any exception, so objects that survived a later failure still show up.
  result.objects = panel.ControlCount();
  return result;
}

TEST(StreamReader, FailuresHaveTheirClassAndMessage) {
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* exceptionClass;
    const char* message;
    int objectsLeft;
  };
  // An objectsLeft of 0 in a failing case shows that the failing object was not left on the panel.
  // In "truncated value", left(25) ends the stream right after the Left value, where the next
  // property name or end byte is expected.
  const Case cases[] = {
      {"empty list", Hex("01 00"), "", "", 0},
      {"no list begin", Hex("02 05 00"), "EReadError", "Invalid property value", 0},
      {"bad signature", Hex("01") + "TPF1" + Hex("00"), "EReadError", "Invalid stream format", 0},
      {"empty file", QByteArray(), "EReadError", "Stream read error", 0},
      {"truncated value", Hex("01") + LineRecord("A").left(25), "EReadError", "Stream read error", 0},
      {"unknown class", Hex("01") + "TPF0" + Str("TFoo") + Str("A") + Hex("00 00 00"), "EClassNotFound",
       "Class TFoo not found", 0},
      {"unknown property", Hex("01") + LineRecord("Special1", Str("Foo") + Hex("02 01")) + Hex("00"), "EReadError",
       "Error reading Special1.Foo: Property does not exist", 0},
      {"wrong tag for an integer", Hex("01") + LineRecord("L", Str("Top") + Hex("06 01") + "x") + Hex("00"),
       "EReadError", "Error reading L.Top: Invalid property value", 0},
      {"path through a non-object", Hex("01") + LineRecord("L", Str("Left.X") + Hex("02 01")) + Hex("00"),
       "EReadError", "Error reading L.Left.X: Invalid property path", 0},
      {"cursor name is no colour", Hex("01") + LineRecord("L", Str("Pen.Color") + Hex("07") + Str("crArrow")) + Hex("00"),
       "EReadError", "Error reading L.Pen.Color: Invalid property value", 0},
      {"unknown enumeration member", Hex("01") + LineRecord("L", Str("LineStyle") + Hex("07") + Str("stDiagonal")) + Hex("00"),
       "EReadError", "Error reading L.LineStyle: Invalid property value", 0},
      {"second object fails, first stays", Hex("01") + LineRecord("A") + LineRecord("B", Str("Bad") + Hex("08")) + Hex("00"),
       "EReadError", "Error reading B.Bad: Property does not exist", 1},
      {"binary longer than the stream", Hex("01") + LineRecord("L", Str("Pen.Data") + Hex("0A FF FF FF 7F")) + Hex("00"),
       "EReadError", "Error reading L.Pen.Data: Stream read error", 0},
      // Errors raised below the reader come out as the reader's own, with their message.
      {"damaged bitmap", Hex("01") + ImageRecord("I", "TBitmap", Hex("0E 00 00 00") + QByteArray(14, 'x')) + Hex("00"),
       "EReadError", "Error reading I.Picture.Data: Bitmap image is not valid", 0},
      {"bitmap length beyond its data", Hex("01") + ImageRecord("I", "TBitmap", Hex("FF 00 00 00 42 4D")) + Hex("00"),
       "EReadError", "Error reading I.Picture.Data: Stream read error", 0},
      {"name that is no identifier", Hex("01") + LineRecord("L", Str("Name") + Hex("06 03") + "a b") + Hex("00"),
       "EReadError", "Error reading L.Name: 'a b' is not a valid component name", 0},
      {"inherited object missing", Hex("01") + "TPF0" + Hex("F1") + Str("TGLineShape") + Str("X") + Hex("00 00 00"),
       "EReadError", "Ancestor for 'X' not found", 0},
  };
  // Each case runs through ReadList with its own owner and panel, so no case sees objects from
  // another.
  for (const Case& c : cases) {
    const ReadResult r = ReadList(c.bytes);
    EXPECT_EQ(r.exceptionClass, c.exceptionClass) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.objects, c.objectsLeft) << c.what;
  }
}

TEST(StreamReader, FlagsByteWithChildPositionIsAccepted) {
  // After the F2 flags byte comes an integer child position, "02 00". The reader must read past it
  // before the class name.
  const QByteArray record = "TPF0" + Hex("F2 02 00") + Str("TGLineShape") + Str("A") + Hex("00 00");
  const ReadResult r = ReadList(Hex("01") + record + Hex("00"));
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.objects, 1);
}

TEST(StreamReader, NamesAndIdentifiersIgnoreLetterCase) {
  // Class, property, enumeration and colour names are all written in mixed case.
  const QByteArray record = "TPF0" + Str("tglineSHAPE") + Str("A") + Str("linestyle") + Hex("07") + Str("STVERTICAL") +
                            Str("pen.color") + Hex("07") + Str("CLRED") + Hex("00 00");
  QByteArray bytes = Hex("01") + record + Hex("00");
  ClassRegistry::Register<TGLineShape>();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TComponent owner(nullptr);
  TReader reader(&buffer);
  // With no parent the object becomes only a component of the owner, so the test counts components
  // instead of controls.
  reader.ReadComponents(&owner, nullptr, nullptr);
  ASSERT_EQ(owner.ComponentCount(), 1);
  auto* line = dynamic_cast<TGLineShape*>(owner.Components()[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->LineStyle(), stVertical);
  // clRed resolves to 0x0000FF, with red in the low byte.
  EXPECT_EQ(line->Pen()->Color(), 0x0000FF);
}

TEST(StreamReader, LoadedOnlyAfterTheWholeListAndNotAfterAFailure) {
  // Static because the class information is registered by reference and must stay alive for the
  // rest of the run.
  static const std::unique_ptr<const TClassInfo> counting(
      TClassBuilder<CountingLine>("TCountingLine", &TGLineShape::StaticClassInfo()).Build());
  ClassRegistry::Register(*counting);
  auto record = [](const char* name, const QByteArray& extra = {}) {
    return "TPF0" + Str("TCountingLine") + Str(name) + extra + Hex("00 00");
  };
  CountingLine::loadedCount = 0;
  ReadResult ok = ReadList(Hex("01") + record("A") + record("B") + Hex("00"));
  EXPECT_EQ(ok.objects, 2);
  // Both objects are announced once each, after the whole list has been read.
  EXPECT_EQ(CountingLine::loadedCount, 2);
  CountingLine::loadedCount = 0;
  // B fails, so A stays on the panel as the one object, but Loaded is never called for it.
  ReadResult bad = ReadList(Hex("01") + record("A") + record("B", Str("Nope") + Hex("08")) + Hex("00"));
  EXPECT_EQ(bad.objects, 1);
  EXPECT_EQ(CountingLine::loadedCount, 0);
}

TEST(StreamReader, SkipsEveryValueKindExactly) {
  // One list value holding one item of each kind, down to the collection with its item begin,
  // property and two end bytes. SkipValue must stop exactly after the final 00.
  QByteArray value = Hex("01") +                                   // list of:
                     Hex("02 01 03 01 00 04 01 00 00 00") +         // integers
                     Hex("05 00 00 00 00 00 00 00 80 FF 3F") +      // extended
                     Hex("06 02") + "ab" + Hex("07 01") + "x" +     // string, ident
                     Hex("08 09 0D") +                              // false, true, nil
                     Hex("0A 03 00 00 00 01 02 03") +               // binary
                     Hex("0B 01") + "a" + Hex("00") +               // set
                     Hex("0C 02 00 00 00") + "cd" +                 // long string
                     Hex("0E 01") + Str("P") + Hex("02 01 00 00") + // collection with one item
                     Hex("12 01 00 00 00 41 00") +                  // wide string
                     Hex("14 02 00 00 00 C3 A9") +                  // UTF-8 string
                     Hex("00");
  value += "after";
  QBuffer buffer(&value);
  buffer.open(QIODevice::ReadOnly);
  TReader reader(&buffer);
  reader.SkipValue();
  char tail[5];
  // If the skip consumed one byte too few or too many, these five bytes would not read as "after".
  reader.Read(tail, 5);
  EXPECT_EQ(QByteArray(tail, 5), QByteArray("after"));
}

TEST(StreamReader, DeepNestingFailsInsteadOfExhaustingTheStack) {
  // Every byte opens another nested list and none is closed, so skipping one level per recursion
  // would go 100000 deep. The reader has to raise EReadError instead.
  QByteArray value(100000, char(vaList));
  QBuffer buffer(&value);
  buffer.open(QIODevice::ReadOnly);
  TReader reader(&buffer);
  EXPECT_THROW(reader.SkipValue(), EReadError);
}

}  // namespace
