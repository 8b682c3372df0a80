/*
 * Window-level helpers built on three pieces of module-level state: a weakly held main window, a
 * printer source that can be replaced, and a count of nested wait cursors. Message boxes are owned
 * by the active window, or else by MainWindow. MainWindow is the registered window, or else the
 * first top-level widget whose class name, with namespaces removed and upper-cased, is
 * TMAINSCREEN. Placement is stored per window class in the settings file. RestorePlacement applies
 * the stored placement, pulling it back onto the screen or centring the window, then calls
 * SavePlacement so the file holds what was applied.
 */
#include "app/app_helpers.h"

#include <QApplication>
#include <QPointer>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>

#include "app/help_window.h"
#include "app/settings.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

using namespace MessageBoxFlags;

namespace {
// A QPointer, so a destroyed main window reads as null and MainWindow falls back to its search.
QPointer<QWidget> g_mainWindow;
// Empty until SetPrinterSource installs one; while empty, Printers asks the system.
std::function<TPrinterList()> g_printerSource;

TPrinterList Printers() {
  if (g_printerSource) return g_printerSource();
  return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}
// The number of HourglassOn calls not yet matched by HourglassOff.
int g_hourglassDepth = 0;

const QString kMainWindowClass = QStringLiteral("TMAINSCREEN");

QSize ScreenSize(const QWidget* window) {
  QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Falls back to the primary screen, then to 800 by 600 when no screen is found at all.
  return screen ? screen->geometry().size() : QSize(800, 600);
}

// The rectangle the window has when neither maximised nor full screen.
QRect NormalRect(const QWidget& window) {
  // normalGeometry is used only while the window is maximised or full screen and only when it is
  // valid; otherwise the current geometry is already the normal rectangle.
  if (window.isMaximized() || window.isFullScreen()) {
    const QRect normal = window.normalGeometry();
    if (normal.isValid()) return normal;
  }
  return window.geometry();
}
}  // namespace

void SetMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* MainWindow() {
  if (g_mainWindow) return g_mainWindow;
  // Upper-cased before comparing, so a class named TMainScreen matches the constant.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (WindowClassName(*w).toUpper() == kMainWindowClass) return w;
  return nullptr;
}

int ShowMessageBox(const QString& text, const QString& title, unsigned flags) {
  QWidget* owner = QApplication::activeWindow();
  // With no active window the main window owns the box, and that may itself be null.
  if (!owner) owner = MainWindow();
  return Ui::Get().MessageBox(owner, text, title, flags);
}

void ShowInformation(const QString& text) {
  ShowMessageBox(text, QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
}

bool AskYesNo(const QString& text, const QString& title) {
  return ShowMessageBox(text, title, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ShowHelpTopic(int context) { THelpWindow::Instance().ShowTopic(context); }

void ShowHelpContents() { THelpWindow::Instance().ShowContents(); }

void HourglassOn() {
  ++g_hourglassDepth;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void HourglassOff() {
  // An unmatched Off returns here, so no more override cursors are restored than On has set.
  if (g_hourglassDepth == 0) return;
  --g_hourglassDepth;
  QApplication::restoreOverrideCursor();
}

QString WindowClassName(const QWidget& window) {
  const QString name = QString::fromLatin1(window.metaObject()->className());
  // For "ns::TPrefs", lastIndexOf finds the colons at 2 and mid(4) gives "TPrefs".
  const int colons = name.lastIndexOf(QLatin1String("::"));
  return colons < 0 ? name : name.mid(colons + 2);
}

void SavePlacement(QWidget& window) {
  const QRect r = NormalRect(window);
  const QString section = PlacementSectionName(WindowClassName(window));
  TIniFile ini(SettingsFilePath());
  ini.WriteInteger(section, QStringLiteral("Left"), r.left());
  ini.WriteInteger(section, QStringLiteral("Top"), r.top());
  // Right and Bottom are stored as left+width and top+height, not QRect::right(): a window at 10
  // with width 100 stores Right 110.
  ini.WriteInteger(section, QStringLiteral("Right"), r.left() + r.width());
  ini.WriteInteger(section, QStringLiteral("Bottom"), r.top() + r.height());
  ini.WriteBool(section, QStringLiteral("Maximized"), window.isMaximized());
  ini.UpdateFile();
}

void RestorePlacement(QWidget& window) {
  const QString section = PlacementSectionName(WindowClassName(window));
  // Read inside the block and used after it, so the reading TIniFile is destroyed before
  // SavePlacement creates its own.
  bool maximized;
  {
    const TIniFile ini(SettingsFilePath());
    int left = ini.ReadInteger(section, QStringLiteral("Left"), 0);
    int top = ini.ReadInteger(section, QStringLiteral("Top"), 0);
    int right = ini.ReadInteger(section, QStringLiteral("Right"), 0);
    int bottom = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
    maximized = ini.ReadBool(section, QStringLiteral("Maximized"), window.isMaximized());
    // Bottom 0, the read default, counts as no stored placement.
    if (bottom == 0) {
      CenterOnMainWindow(window);
    } else {
      // A placement from a larger screen is pulled back, keeping its size.
      const QSize screen = ScreenSize(&window);
      // Example: with a 1280-wide screen, Left 1000 and Right 1500 become 780 and 1280, so the
      // width stays 500.
      if (screen.width() < right) {
        left -= right - screen.width();
        right = screen.width();
      }
      if (screen.height() < bottom) {
        top -= bottom - screen.height();
        bottom = screen.height();
      }
      window.setGeometry(left, top, right - left, bottom - top);
    }
  }
  if (maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  SavePlacement(window);
}

void CenterOnMainWindow(QWidget& window) {
  // A hidden window that was never resized gets its size hint here, so the centring uses a real
  // frame size.
  if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  const QSize size = window.frameGeometry().size();
  QWidget* main = MainWindow();
  QPoint at;
  // Centres on the screen when there is no main window, when this window is the main window (by
  // pointer or by class name), or when the main window is maximised.
  if (!main || main == &window || WindowClassName(window).toUpper() == kMainWindowClass || main->isMaximized()) {
    const QSize screen = ScreenSize(main ? main : &window);
    // Example: a 1920 by 1080 screen and a 400 by 300 frame give (760, 390).
    at = QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
  } else {
    const QRect m = main->frameGeometry();
    at = QPoint(m.left() + (m.width() - size.width()) / 2, m.top() + (m.height() - size.height()) / 2);
  }
  window.move(at);
  // A window that can be maximised gets its system menu too.
  const Qt::WindowFlags flags = window.windowFlags();
  // Only while hidden, because changing the flags of a visible widget hides it.
  if ((flags & Qt::WindowMaximizeButtonHint) && !(flags & Qt::WindowSystemMenuHint) && !window.isVisible())
    window.setWindowFlag(Qt::WindowSystemMenuHint);
}

void SetPrinterSource(std::function<TPrinterList()> source) { g_printerSource = std::move(source); }

bool DefaultPrinterSet() {
  try {
    // A source that throws counts as having no default printer.
    return !Printers().DefaultName.isEmpty();
  } catch (...) {
    return false;
  }
}

bool CheckPrinters(bool explain) {
  try {
    // The installed list is checked before the default, so the first missing condition chooses the
    // message; a throw gives false with no message.
    if (Printers().Names.isEmpty()) {
      if (explain) ShowInformation(QStringLiteral("There are no installed printers.\r\nUnable to perform printer related operations"));
      return false;
    }
    if (!DefaultPrinterSet()) {
      if (explain) ShowInformation(QStringLiteral("There is no default printer selected.\r\nUnable to perform printer related operations"));
      return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}
