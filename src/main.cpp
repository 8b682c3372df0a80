#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

#include "app/command_line.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (IsCommandLineVerb(args)) {
    // Verbs run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return RunCommandLine(args, out, err);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillet");
  QMainWindow window;
  window.setWindowTitle("Quillet");
  window.show();
  return app.exec();
}
