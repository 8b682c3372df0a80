// Arbitrary bytes read as a card file, and whatever was read written back.
#include <QApplication>
#include <QBuffer>

#include "document/card_file.h"
#include "objects/card_classes.h"
#include "platform/exceptions.h"
#include "surface/graphic_control.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  RegisterCardClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  TComponent owner(nullptr);
  TControlContainer panel;
  const TGLabelObjectFiler filer(&TGGraphicControl::StaticClassInfo());
  try {
    filer.ReadObjects(&in, &owner, &panel);
  } catch (const Exception&) {
  }
  // Objects read before a failure stay; writing them must work whatever they hold.
  QByteArray written;
  QBuffer out(&written);
  out.open(QIODevice::WriteOnly);
  filer.WriteObjects(&out, std::vector<TComponent*>(panel.Controls().begin(), panel.Controls().end()));
  return 0;
}
