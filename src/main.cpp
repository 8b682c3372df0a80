#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillet");
  QMainWindow window;
  window.setWindowTitle("Quillet");
  window.show();
  return app.exec();
}
