#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include "app/app_helpers.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/single_instance.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (IsCommandLineVerb(args)) {
    // Verbs run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return RunCommandLine(args, out, err);
  }

  QApplication app(argc, argv);
  const QString startFile = args.isEmpty() ? QString() : QFileInfo(args.first()).absoluteFilePath();
  TSingleInstance instance(TSingleInstance::DefaultKey());
  if (instance.SendToRunning(startFile.isEmpty() ? QByteArray("activate") : "open " + startFile.toUtf8())) return 0;

  HourglassOn();
  // No display name: Qt would append it to every window title, and the main
  // window's caption already starts with the program's name.
  QApplication::setApplicationName(QStringLiteral("Quillet"));
  TMainScreen window(startFile);
  HourglassOff();
  instance.Listen([&window](const QByteArray& message) { window.HandOver(message); });
  window.show();
  return app.exec();
}
