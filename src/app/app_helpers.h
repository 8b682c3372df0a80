#pragma once
// Small helpers every window uses: message boxes, help, the hourglass, window
// placement and centring, and the printer check.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The main window, for centring and as the owner of message boxes. Registered by
// the main window; otherwise the top-level window whose class is TMainScreen.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// Message boxes, through the Ui seam. flags are MessageBoxFlags; returns IDOK, IDYES...
int ShowMessageBox(const QString& text, const QString& title, unsigned flags);
// Titled "Information", OK button, information icon.
void ShowInformation(const QString& text);
// Yes and No buttons, question icon; true for Yes.
bool AskYesNo(const QString& text, const QString& title);

// The help window at a numbered topic, or at its contents.
void ShowHelpTopic(int context);
void ShowHelpContents();

// The wait cursor while work runs. On/off pairs nest; HourglassOff without a
// matching On does nothing.
void HourglassOn();
void HourglassOff();
class THourglass {
 public:
  THourglass() { HourglassOn(); }
  ~THourglass() { HourglassOff(); }
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;
};

// The class name that names a window's placement section: the C++ class of the
// window (declare Q_OBJECT), without namespaces.
QString WindowClassName(const QWidget& window);
// Writes "Left", "Top", "Right", "Bottom" of the window's normal rectangle and
// "Maximized". Throws EIniFileError when the settings file cannot be written.
void SavePlacement(QWidget& window);
// Applies the stored placement (pulled back onto a smaller screen), or centres the
// window when none is stored; then saves it. Throws like SavePlacement.
void RestorePlacement(QWidget& window);
// Centres the window over the main window, or on the screen when it is the main
// window or the main window is maximised.
void CenterOnMainWindow(QWidget& window);

// The installed printers and the one the system names as default (empty when none).
struct TPrinterList {
  QStringList Names;
  QString DefaultName;
};
// Where the printer check learns about printers: the system's print service, or
// another source (tests); null returns to the system's. A source may throw.
void SetPrinterSource(std::function<TPrinterList()> source);

// The system names a default printer.
bool DefaultPrinterSet();
// Printing is possible; when explain is set, an information box says why not.
bool CheckPrinters(bool explain);
