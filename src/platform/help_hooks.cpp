/*
 * Holds the replaceable help hooks as global std::function objects, initialised to plain Qt
 * implementations, and the wrappers that call them. The plain versions attach what's-this text and
 * a context-menu action, make a "?" tool button, and centre a window over a visible main window or
 * the primary screen. Reset puts them back. Each wrapper checks that its hook is set before
 * calling it.
 */
#include "platform/help_hooks.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QToolButton>
#include <QWhatsThis>
#include <QWidget>

namespace {
void PlainWhatsThis(QWidget* control, const QString& text, int helpContext, int) {
  if (!control) return;
  control->setWhatsThis(text);
  control->setProperty("helpContext", helpContext);
  control->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Calling again updates the text and context but does not add a second menu item, since an
  // existing item is found by its text.
  for (QAction* a : control->actions())
    if (a->text() == QLatin1String("What's this?")) return;
  auto* item = new QAction(QStringLiteral("What's this?"), control);
  // The lambda reads whatsThis() when triggered, so later text changes show. With control as the
  // context object, the connection ends when the control is destroyed.
  QObject::connect(item, &QAction::triggered, control,
                   [control] { QWhatsThis::showText(QCursor::pos(), control->whatsThis(), control); });
  control->addAction(item);
}

QAbstractButton* PlainWhatsThisButton(QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("?"));
  b->setObjectName(QStringLiteral("MouseHelpButton"));
  QObject::connect(b, &QToolButton::clicked, [] { QWhatsThis::enterWhatsThisMode(); });
  return b;
}

void PlainCenter(QWidget& window) {
  QWidget* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &window && w->isVisible() && w->inherits("QMainWindow")) main = w;
  const QRect over = main ? main->frameGeometry()
                          : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect());
  // With no main window and no screen the rect is empty, and the window is left where it is.
  if (over.isEmpty()) return;
  // Example: over (0, 0, 1000 x 800) with a 400 x 300 window gives move(300, 250).
  window.move(over.left() + (over.width() - window.width()) / 2, over.top() + (over.height() - window.height()) / 2);
}
}  // namespace

namespace HelpHooks {
std::function<void(QWidget*, const QString&, int, int)> AddWhatsThis = PlainWhatsThis;
std::function<QAbstractButton*(QWidget*)> CreateWhatsThisButton = PlainWhatsThisButton;
// By default, help topics do nothing.
std::function<void(int)> ShowHelpTopic = [](int) {};
std::function<void(QWidget&)> CenterOnMainWindow = PlainCenter;

void Reset() {
  AddWhatsThis = PlainWhatsThis;
  CreateWhatsThisButton = PlainWhatsThisButton;
  ShowHelpTopic = [](int) {};
  CenterOnMainWindow = PlainCenter;
}
}  // namespace HelpHooks

void AddWhatsThisHelp(QWidget* control, const QString& text, int helpContext, int maxTextWidth) {
  if (HelpHooks::AddWhatsThis) HelpHooks::AddWhatsThis(control, text, helpContext, maxTextWidth);
}

QAbstractButton* NewWhatsThisButton(QWidget* parent) {
  // An emptied hook falls back to the plain button, so callers always get a button.
  return HelpHooks::CreateWhatsThisButton ? HelpHooks::CreateWhatsThisButton(parent) : PlainWhatsThisButton(parent);
}

void OpenHelpTopic(int helpContext) {
  if (HelpHooks::ShowHelpTopic) HelpHooks::ShowHelpTopic(helpContext);
}

void CenterOverMainWindow(QWidget& window) {
  if (HelpHooks::CenterOnMainWindow) HelpHooks::CenterOnMainWindow(window);
}
