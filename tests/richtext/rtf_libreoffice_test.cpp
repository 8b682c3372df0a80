// RTF that Quillet writes opens in LibreOffice with the same text and formatting:
// LibreOffice reads our file and writes its own RTF, which must read back as the
// document we wrote. Needs soffice (libreoffice-writer-nogui, see scripts/setup.sh).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "doc_dump.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

namespace {

// Builds a character format from a family, a size and the letters b, i, u and s. An invalid
// (default) colour leaves the foreground or background unset, so Dump shows no fg or bg for it.
QTextCharFormat Fmt(const QString& family, qreal size, const QString& flags = {}, QColor fg = {}, QColor bg = {}) {
  QTextCharFormat f;
  f.setFontFamilies({family});
  f.setFontPointSize(size);
  if (flags.contains('b')) f.setFontWeight(QFont::Bold);
  if (flags.contains('i')) f.setFontItalic(true);
  if (flags.contains('u')) f.setFontUnderline(true);
  if (flags.contains('s')) f.setFontStrikeOut(true);
  if (fg.isValid()) f.setForeground(fg);
  if (bg.isValid()) f.setBackground(bg);
  return f;
}

TEST(RtfInLibreOffice, OpensWithTheSameTextAndFormatting) {
  const QString soffice = QStandardPaths::findExecutable("soffice");
  // This asserts rather than skips, so a machine without soffice fails the test.
  ASSERT_FALSE(soffice.isEmpty()) << "soffice is missing: run scripts/setup.sh";

  QTextDocument doc;
  QTextCursor c(&doc);
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centre);
  c.insertText("Title ", Fmt("Liberation Sans", 18, "b", QColor(200, 0, 0)));
  c.insertText(QString::fromUtf8("Жар"), Fmt("Liberation Sans", 18, "b", QColor(200, 0, 0)));
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  right.setLeftMargin(20);
  right.setRightMargin(10);
  // A negative first-line indent inside a 20 point left margin checks that signed indents survive
  // both writers.
  right.setTextIndent(-10);
  right.setTopMargin(5);
  right.setBottomMargin(10);
  // The character format passed to insertBlock belongs to the new paragraph's mark.
  c.insertBlock(right, Fmt("Liberation Serif", 12));
  c.insertText("italic ", Fmt("Liberation Serif", 12, "i"));
  c.insertText("under ", Fmt("Liberation Serif", 12, "u"));
  c.insertText("struck ", Fmt("Liberation Serif", 12, "s"));
  c.insertText("marked", Fmt("Liberation Serif", 12, {}, {}, QColor(255, 255, 0)));
  QTextBlockFormat justify;
  justify.setAlignment(Qt::AlignJustify);
  justify.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
  c.insertBlock(justify, Fmt("Liberation Mono", 10.5));
  // Covers accented and CJK letters, an emoji outside the basic plane, a tab and a line separator,
  // which Dump shows as \n.
  c.insertText(QString::fromUtf8("café 日本 😀\tx\u2028y"), Fmt("Liberation Mono", 10.5, {}, QColor(0, 0, 255)));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile ours(dir.filePath("ours.rtf"));
  ASSERT_TRUE(ours.open(QIODevice::WriteOnly));
  ours.write(WriteRtf(doc));
  ours.close();
  QProcess process;
  // A user profile inside the temporary folder keeps the headless conversion apart from any
  // running or configured instance. The converted file keeps the base name in the out folder.
  process.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                          "rtf", "--outdir", dir.filePath("out"), ours.fileName()});
  ASSERT_TRUE(process.waitForFinished(180000));
  QFile theirs(dir.filePath("out/ours.rtf"));
  // If no output appeared, soffice's error output explains why.
  ASSERT_TRUE(theirs.open(QIODevice::ReadOnly)) << process.readAllStandardError().toStdString();
  QTextDocument read;
  QString error;
  ASSERT_TRUE(ReadRtf(theirs.readAll(), &read, &error)) << error.toStdString();
  // Comparing std::string values makes gtest print both one-line dumps when they differ.
  EXPECT_EQ(Dump(read).toStdString(), Dump(doc).toStdString());
}

}  // namespace
