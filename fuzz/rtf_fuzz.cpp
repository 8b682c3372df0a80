// Arbitrary bytes as RTF: reading either succeeds or says why and leaves the
// document empty; whatever it read writes back to RTF that reads again the same.
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include "gui_fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTextDocument doc;
  QString error;
  if (!ReadRtf(QByteArray(reinterpret_cast<const char*>(data), int(size)), &doc, &error)) {
    if (error.isEmpty() || !doc.isEmpty()) std::abort();
    return 0;
  }
  const QByteArray rtf = WriteRtf(doc);
  QTextDocument again;
  if (!ReadRtf(rtf, &again, &error)) std::abort();
  if (WriteRtf(again) != rtf) std::abort();
  return 0;
}
