#pragma once
// How windows below the application layer reach the program's help: the
// "What's this?" popups of their controls, the what's-this button, numbered help
// topics and centring over the main window. The application installs its own
// implementations at start-up; until then plain Qt stand-ins serve (tests rely on them).
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

namespace HelpHooks {
// Gives a control its help text and a context menu with the single item "What's this?".
extern std::function<void(QWidget* control, const QString& text, int helpContext, int maxTextWidth)> AddWhatsThis;
// A button that starts the what's-this mode.
extern std::function<QAbstractButton*(QWidget* parent)> CreateWhatsThisButton;
// Opens the help at a numbered topic.
extern std::function<void(int helpContext)> ShowHelpTopic;
// Centres a window over the main window.
extern std::function<void(QWidget& window)> CenterOnMainWindow;

// Puts the Qt stand-ins back (tests).
void Reset();
}  // namespace HelpHooks

// Shorthands that call the installed hooks.
void AddWhatsThisHelp(QWidget* control, const QString& text, int helpContext, int maxTextWidth = 300);
QAbstractButton* NewWhatsThisButton(QWidget* parent);
void OpenHelpTopic(int helpContext);
void CenterOverMainWindow(QWidget& window);
