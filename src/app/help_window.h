#pragma once
// The program's help: HTML topics keyed by context number, compiled into the
// program (":/help/<context>.html", contents ":/help/contents.html"), shown in one
// non-modal window. Also the "What's this?" popups of the controls.
#include <QFrame>
#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QAbstractButton;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The one help window, created on first use.
  static THelpWindow& Instance();
  // Null until Instance() was called (for tests and shut-down).
  static THelpWindow* Existing();

  // Shows, raises and loads the topic; an unknown number shows the contents.
  void ShowTopic(int context);
  void ShowContents();

  // The topic's resource address; empty when the program ships no such topic.
  static QUrl TopicUrl(int context);
  static QUrl ContentsUrl();
  QUrl CurrentUrl() const;
  QTextBrowser* Browser() const { return browser_; }

 private:
  THelpWindow();
  void Open(const QUrl& url);
  // Centred over the main window, pulled onto the screen where it would leave it.
  void PlaceOnScreen();

  QTextBrowser* browser_ = nullptr;
};

// The yellow popup of "What's this?": the control's help text and a line that
// opens the help topic when clicked (or on F1).
class TWhatsThisPopup : public QFrame {
  Q_OBJECT

 public:
  static constexpr const char* kMoreText = "Click here or press F1 for more...";

  TWhatsThisPopup(const QString& text, int helpContext, int maxTextWidth, QWidget* parent = nullptr);
  int HelpContext() const { return helpContext_; }
  // The popup on screen now, if any.
  static TWhatsThisPopup* Current();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void OpenTopic();
  int helpContext_;
};

// Gives a control its help text and a context menu with the single item
// "What's this?" that shows the popup; the popup's last line opens helpContext.
// The control also answers the what's-this mode (StartWhatsThisMode) and Shift+F1.
// maxTextWidth: 200 or 300 pixels, by window.
void AddWhatsThis(QWidget* control, const QString& text, int helpContext, int maxTextWidth = 300);
// Shows a control's popup under the given global point (what AddWhatsThis's menu does).
void ShowWhatsThis(QWidget* control, const QPoint& globalPos);
// The mode in which the next click on a control shows its popup.
void StartWhatsThisMode();
// A "?" button that starts the mode (the windows' MouseHelpButton).
QAbstractButton* CreateWhatsThisButton(QWidget* parent);
