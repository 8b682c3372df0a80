// Plays arbitrary bytes as an enhanced metafile onto a small image: the player reads
// only the bytes it is given and never fails on a record it cannot draw.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include "platform/canvas.h"
#include "platform/metafile_player.h"

// fontconfig keeps a few allocations for the whole run that the leak checker cannot see.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Text needs fonts, and fonts need the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int qtArgc = 1;
  static char name[] = "emf_fuzz";
  static char* qtArgv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(qtArgc, qtArgv);
  (void)app;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  PlayMetafile(bytes, canvas, QRect(2, 2, 60, 44));
  MetafileSize(bytes, 96);
  return 0;
}
