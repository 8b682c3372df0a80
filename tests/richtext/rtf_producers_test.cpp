// RTF that LibreOffice wrote (tests/data/rtf, remade by make_fixtures.sh from the
// .fodt beside each file) reads with the text LibreOffice reads out of it and the
// formatting of the source document.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextDocument>

#include "doc_dump.h"
#include "richtext/rtf_reader.h"

namespace {

QByteArray Fixture(const QString& name) {
  QFile file(QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/rtf/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The text as LibreOffice's text export gives it: one line per paragraph, line
// breaks as line ends.
QString PlainLines(const QTextDocument& doc) {
  QString text;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) text += b.text() + '\n';
  return text.replace(QChar(0x2028), '\n');
}

struct Produced {
  const char* name;
  const char* expected;  // the source document's paragraphs, as the dump writes them
};

const Produced kFiles[] = {
    {"formatting",
     R"("Plain "{Liberation Serif} "bold"{Liberation Serif b} " "{Liberation Serif} "italic"{Liberation Serif i} )"
     R"(" "{Liberation Serif} "underlined"{Liberation Serif u} " "{Liberation Serif} "struck"{Liberation Serif s} / )"
     R"(qc: "Centred title"{Liberation Sans 18 b fg#ff0000} / )"
     R"(qr: "Right"{Liberation Mono 10 fg#0000ff} / )"
     R"(qj: "Justified text"{Liberation Serif} / )"
     R"(mark{Liberation Serif} / )"
     R"("Tab\there\nnext line"{Liberation Serif} / )"
     R"("Привет Γειά \u20ac 5 \u2013 \u201cquoted\u201d "{Liberation Serif} )"
     // East Asian text has a font of its own, which the source left at the default.
     R"("日本 \ud83d\ude00"{DejaVu Sans} / )"
     R"("marked"{Liberation Serif bg#ffff00} / )"
     R"(li=48 ri=24 fi=-24 sb=9.6 sa=19.2: "Indented"{Liberation Serif})"},
    {"spacing",
     R"(sl=150%: "One and a half"{Liberation Sans 11} / )"
     R"(sl=24px: "Fixed"{Liberation Sans 11} / )"
     R"(sl>=24px: "At least"{Liberation Sans 11} / )"
     R"("E = mc"{Liberation Sans 11} "2"{Liberation Sans 11 sup} ", H"{Liberation Sans 11} )"
     R"("2"{Liberation Sans 11 sub} "O"{Liberation Sans 11} / )"
     R"(page: "After the break"{Liberation Sans 11 b i fg#008000})"},
};

TEST(RtfFromLibreOffice, ReadsTextAndFormattingOfTheSource) {
  for (const Produced& file : kFiles) {
    SCOPED_TRACE(file.name);
    const QByteArray rtf = Fixture(QString("%1.rtf").arg(file.name));
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(ReadRtf(rtf, &doc, &error)) << error.toStdString();
    QString text = QString::fromUtf8(Fixture(QString("%1.txt").arg(file.name)));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    EXPECT_EQ(PlainLines(doc).toStdString(), text.toStdString());
    EXPECT_EQ(Dump(doc).toStdString(), QString::fromUtf8(file.expected).toStdString());
  }
}

}  // namespace
