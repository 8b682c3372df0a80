#pragma once
// Included once by each fuzz target that draws text: fonts need the application
// object, made once for the whole run on the offscreen platform.
#include <QGuiApplication>
#include <cstdlib>

// fontconfig keeps a few allocations for the whole run that the leak checker cannot see.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int qtArgc = 1;
  static char name[] = "quillet_fuzz";
  static char* qtArgv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(qtArgc, qtArgv);
  (void)app;
  return 0;
}
