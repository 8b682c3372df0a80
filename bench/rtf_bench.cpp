// The rich-text engine under load: a 1 MB RTF document read and written, and a
// rich-text label of 500 words painted at 150 %.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTextDocument>

#include "objects/rich_text_label.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "richtext/rich_text_master.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

namespace {

// About 1 MB of RTF: paragraphs of words in changing fonts, sizes, colours and styles,
// some of them beyond code page 1252.
QByteArray LargeRtf() {
  // The header declares three fonts, the third with its own character set, and a colour table
  // whose first entry is empty, then red and blue.
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
      "{\\f2\\fcharset204 Arial Cyr;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n";
  int n = 0;
  // The loop ends after the first paragraph that reaches 1,000,000 bytes, so the document is
  // slightly larger, plus the closing brace.
  while (rtf.size() < 1000000) {
    // n grows by 40 per paragraph, and 40 mod 3 is 1, so every third paragraph is centred and the
    // rest are left-aligned.
    rtf += "\\pard\\q" + QByteArray(n % 3 == 0 ? "c" : "l") + "\\sa120 ";
    for (int w = 0; w < 40; ++w, ++n) {
      // Words cycle through seven snippets; since 40 mod 7 is 5, each paragraph starts five
      // snippets further on.
      switch (n % 7) {
        case 0: rtf += "{\\b bold} "; break;
        case 1: rtf += "{\\f1\\fs28\\i italic words} "; break;
        case 2: rtf += "{\\cf1 red\\cf2  blue} "; break;
        case 3: rtf += "plain text here "; break;
        case 4: rtf += "caf\\'e9 \\u1046?\\u1078? "; break;
        // Hex-escaped bytes in font f2, whose table entry sets \fcharset204 in place of the
        // document's code page.
        case 5: rtf += "{\\f2 \\'cf\\'f0\\'e8} "; break;
        default: rtf += "{\\ul under}\\tab "; break;
      }
    }
    rtf += "\\par\n";
  }
  return rtf + "}";
}

void BM_ReadRtf1MB(benchmark::State& state) {
  const QByteArray rtf = LargeRtf();
  for (auto _ : state) {
    // A new document each pass, so building and freeing it is timed with the read.
    QTextDocument doc;
    ReadRtf(rtf, &doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadRtf1MB)->Unit(benchmark::kMillisecond);

void BM_WriteRtf1MB(benchmark::State& state) {
  QTextDocument doc;
  ReadRtf(LargeRtf(), &doc);
  int64_t bytes = 0;
  for (auto _ : state) {
    const QByteArray out = WriteRtf(doc);
    // Sizes are summed over all passes rather than multiplied from one.
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteRtf1MB)->Unit(benchmark::kMillisecond);

void BM_PaintRichLabel500Words150(benchmark::State& state) {
  TComponent form(nullptr);
  new TRichTextMaster(&form);
  auto* label = new TGPRichBaseLabel(&form);
  label->Loaded();
  QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}{\\f1 Liberation Serif;}}{\\colortbl;\\red200\\green0\\blue0;}";
  // Every tenth word is bold serif in colour 1, and each 50th word ends a paragraph: 10
  // paragraphs, 50 styled words.
  for (int w = 0; w < 500; ++w) rtf += w % 10 == 0 ? "{\\f1\\b\\cf1 Word} " : (w % 50 == 49 ? "word\\par " : "word ");
  QTextDocument doc;
  ReadRtf(rtf + "}", &doc);
  label->RTFText()->SetDocument(doc);
  label->AssignZoom(1.5f);
  label->SetBounds(0, 0, 600, 900);
  QImage image(600, 900, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    // The image is cleared and a new canvas made each pass; its 600 × 900 size matches the label's
    // bounds.
    TCanvas canvas(&image);
    label->Paint(canvas);
  }
}
BENCHMARK(BM_PaintRichLabel500Words150)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  SetScreenPixelsPerInch(96);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
