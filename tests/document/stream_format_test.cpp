// The bytes of the component stream: framing, tags, narrowest integers, strings,
// identifiers, colours, sets and binaries, and the reader's tolerance and errors.
#include <gtest/gtest.h>

#include <QBuffer>

#include "document/component_stream.h"
#include "objects/line_shape.h"
#include "platform/class_registry.h"
#include "platform/exceptions.h"
#include "qt_printers.h"

namespace {

// Spaces are stripped before decoding, so the expected bytes can be written in readable groups
// such as "03 80 00".
QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// Runs the given steps on a new writer over an in-memory buffer and returns the bytes that reached
// that buffer.
template <class F>
QByteArray Written(F&& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    TWriter writer(&buffer);
    write(writer);
    // Flushed inside the inner scope, so the writer has handed over everything it holds before the
    // bytes are returned.
    writer.FlushBuffer();
  }
  return bytes;
}

TEST(StreamFormat, IntegersUseTheNarrowestTag) {
  struct Case { int64_t value; const char* hex; };
  // Each pair sits at a width boundary. 127 and -128 are the last one-byte values and 128 and -129
  // the first two-byte ones; 32767 and -32768 are the last two-byte values before four bytes.
  // Wider values are little-endian two's complement, so -129 is 7F FF.
  const Case cases[] = {
      {0, "02 00"}, {127, "02 7F"}, {-128, "02 80"}, {128, "03 80 00"}, {-129, "03 7F FF"},
      {32767, "03 FF 7F"}, {-32768, "03 00 80"}, {32768, "04 00 80 00 00"}, {-32769, "04 FF 7F FF FF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteInteger(c.value); }), Hex(c.hex)) << c.value;
}

TEST(StreamFormat, StringsShortLongAndBeyondTheCodePage) {
  // 255 characters is the longest text whose count fits the single length byte of tag 06. At 256
  // the writer switches to tag 0C with a four-byte little-endian length, 00 01 00 00 for 256.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteString(QString(255, 'a')); }).left(2), Hex("06 FF"));
  EXPECT_EQ(Written([](TWriter& w) { w.WriteString(QString(256, 'a')); }).left(5), Hex("0C 00 01 00 00"));
  // Code-page text stays 8-bit, including the euro sign at 0x80.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteString(QString::fromUtf8("\xE2\x82\xAC" "5")); }), Hex("06 02 80 35"));
  // Text the code page cannot carry is written as UTF-8 rather than lost.
  const QString greek = QString::fromUtf8("\xCE\xA9mega");
  const QByteArray utf8 = Written([&](TWriter& w) { w.WriteString(greek); });
  // Only the tag and length are checked: the five characters take six UTF-8 bytes because Omega
  // needs two. Reading it back must restore the QString.
  EXPECT_EQ(utf8.left(5), Hex("14 06 00 00 00"));
  // QBuffer takes a non-const pointer, but the buffer is opened read-only, so utf8 is not changed.
  QBuffer in(const_cast<QByteArray*>(&utf8));
  in.open(QIODevice::ReadOnly);
  TReader reader(&in);
  EXPECT_EQ(reader.ReadString(), greek);
}

TEST(StreamFormat, IdentifiersSetsAndEmptyList) {
  // Whatever their letter case, true, false and nil each become a single tag byte with no name
  // after it.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteIdent("true"); w.WriteIdent("FALSE"); w.WriteIdent("Nil"); }),
            Hex("09 08 0D"));
  // Any other identifier is tag 07, a one-byte length and its characters.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteIdent("clRed"); }), Hex("07 05") + "clRed");
  // An empty set is its tag followed at once by the zero byte that ends its member list.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteSet({}); }), Hex("0B 00"));
  EXPECT_EQ(Written([](TWriter& w) { w.WriteListBegin(); w.WriteListEnd(); }), Hex("01 00"));
  // WriteStr keeps at most 255 characters behind its count byte, so 300 characters produce 1 + 255
  // = 256 bytes.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteStr(QString(300, 'x')); }).size(), 256);
}

TEST(StreamFormat, ExtendedRoundTrips) {
  // The cases include the smallest denormal, 5e-324, and a negative denormal. Each must come back
  // exactly from the 10-byte extended form.
  for (double v : {0.0, 1.0, -2.5, 1e300, 3.141592653589793, 5e-324, -1e-310}) {
    uint8_t b[10];
    DoubleToExtended(v, b);
    EXPECT_EQ(ExtendedToDouble(b), v);
  }
  uint8_t one[10];
  DoubleToExtended(1.0, one);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(one), 10), Hex("00 00 00 00 00 00 00 80 FF 3F"));
}

class LineRecord : public ::testing::Test {
 protected:
  // Registered so the reader can build a TGLineShape from the class name stored in the record.
  void SetUp() override { ClassRegistry::Register<TGLineShape>(); }
};

TEST_F(LineRecord, WritesTheKnown101Bytes) {
  TComponent owner(nullptr);
  auto* line = new TGLineShape(&owner);
  line->SetName("Special1");
  line->SetBounds(10, 20, 100, 15);
  line->SetLineStyle(stVertical);
  // One object record on its own, without the list-begin and list-end bytes around it.
  const QByteArray bytes = Written([&](TWriter& w) { w.WriteObjectRecord(line); });
  const QByteArray expected = Hex(
      "54 50 46 30 0B 54 47 4C 69 6E 65 53 68 61 70 65 08 53 70 65 63 69 61 6C 31 04 4C 65 66 74 02 0A 03 54 6F 70 "
      "02 14 05 57 69 64 74 68 02 64 06 48 65 69 67 68 74 02 0F 06 4C 6F 63 6B 65 64 08 0C 55 6E 73 65 6C 65 63 74 "
      "61 62 6C 65 08 09 4C 69 6E 65 53 74 79 6C 65 07 0A 73 74 56 65 72 74 69 63 61 6C 00 00");
  // Checks the literal itself, so a mistyped hex string fails here and not as a confusing mismatch
  // below.
  ASSERT_EQ(expected.size(), 101);
  EXPECT_EQ(bytes, expected);

  // The record is wrapped in list begin and end tags, with trailing bytes that the reader must
  // leave unread.
  QByteArray list = Hex("01") + bytes + Hex("00") + "tail";
  QBuffer in(&list);
  in.open(QIODevice::ReadOnly);
  TComponent target(nullptr);
  {
    // The reader lives only inside this scope, so it is destroyed before the tail is read from the
    // buffer.
    TReader reader(&in);
    reader.ReadComponents(&target, nullptr, nullptr);
  }
  EXPECT_EQ(in.read(4), QByteArray("tail"));  // the reader gives back what it buffered
  ASSERT_EQ(target.ComponentCount(), 1);
  auto* read = dynamic_cast<TGLineShape*>(target.Components()[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Name(), "Special1");
  EXPECT_EQ(read->BoundsRect(), QRect(10, 20, 100, 15));
  EXPECT_EQ(read->LineStyle(), stVertical);
}

}  // namespace
