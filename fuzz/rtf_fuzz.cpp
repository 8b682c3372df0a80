// Arbitrary bytes as RTF: reading either succeeds or says why and leaves the
// document empty; whatever it read writes back to RTF that reads again the same.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

// fontconfig keeps a few allocations for the whole run that the leak checker cannot see.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int qtArgc = 1;
  static char name[] = "rtf_fuzz";
  static char* qtArgv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(qtArgc, qtArgv);  // fonts need it
  (void)app;
  return 0;
}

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
