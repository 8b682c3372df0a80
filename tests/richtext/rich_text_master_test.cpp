// The master editor paints the first page of a document into a painter: laid out
// at 100 %, scaled by the zoom, cut at the height and at the first page break.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "richtext/rich_text_master.h"
#include "richtext/rtf_reader.h"

namespace {

QImage Paint(const QByteArray& rtf, int zoom, QSize size) {
  QTextDocument doc;
  EXPECT_TRUE(ReadRtf(rtf, &doc));
  TComponent form(nullptr);
  TRichTextMaster master(&form);
  master.SetDocument(doc);
  master.SetZoom(zoom);
  QImage image(size.width() + 20, size.height() + 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  master.PaintFirstPage(painter, size.width(), size.height());
  return image;
}

QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(RichTextMaster, ZoomScalesTheFirstPageAndKeepsItsLineBreaks) {
  const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0 one two three four five six seven eight}";
  const QRect one = InkBox(Paint(rtf, 100, QSize(120, 200)));
  const QRect two = InkBox(Paint(rtf, 200, QSize(240, 400)));
  ASSERT_FALSE(one.isEmpty());
  EXPECT_GT(one.height(), 30);  // wrapped
  EXPECT_NEAR(two.height(), 2 * one.height(), 4);
  EXPECT_NEAR(two.width(), 2 * one.width(), 4);
}

TEST(RichTextMaster, StopsAtTheHeightAndAtThePageBreak) {
  const QByteArray lines = "{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0 a\\par b\\par c\\par d\\par e\\par f}";
  EXPECT_LE(InkBox(Paint(lines, 100, QSize(100, 30))).bottom(), 29);
  const QRect all = InkBox(Paint(lines, 100, QSize(100, 300)));
  const QRect firstPage =
      InkBox(Paint("{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0 a\\par b\\page c\\par d}", 100, QSize(100, 300)));
  EXPECT_GT(all.height(), 2 * firstPage.height());
}

TEST(RichTextMaster, PaintsExtremeDocumentsWithoutHarm) {
  // The largest sizes and indents the reader lets through, on a tiny and a large box.
  for (const char* rtf :
       {"{\\rtf1\\fs99999 big text that does not fit}", "{\\rtf1\\li31680\\ri31680\\fi-31680 margins}",
        "{\\rtf1\\sl-31680 x\\par y}", "{\\rtf1\\sb31680\\sa31680 x}",
        "{\\rtf1 \\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab x\\line\\line\\line}"}) {
    SCOPED_TRACE(rtf);
    Paint(rtf, 100, QSize(1, 1));
    Paint(rtf, 150, QSize(190, 33));
    Paint(rtf, 1, QSize(500, 500));
  }
}

TEST(RichTextMaster, FoundThroughTheOwnersByName) {
  TComponent form(nullptr);
  TComponent owner(&form);
  TComponent object(&owner);
  EXPECT_EQ(FindMasterRichText(&object), nullptr);
  auto* master = new TRichTextMaster(&form);
  EXPECT_EQ(FindMasterRichText(&object), master);
  master->SetName("masterwprichtext");  // the name counts without regard to case
  EXPECT_EQ(FindMasterRichText(&object), master);
  master->SetName("Other");
  EXPECT_EQ(FindMasterRichText(&object), nullptr);
}

}  // namespace
