// Shared main of the test programs: a headless application, 96 pixels per inch,
// and a private application folder so no test touches the user's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/screen.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir home;
  qputenv("QUILLET_HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  SetScreenPixelsPerInch(96);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
