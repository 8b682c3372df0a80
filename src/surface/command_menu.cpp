/*
 * Builds Qt menus from a TCommandList, recursing into submenus. Each action's enabled and checked
 * state is read once, when the action is made.
 */
#include "surface/command_menu.h"

#include <QAction>
#include <QMenu>

namespace {
// Captions are plain text: an ampersand is shown, not taken for a mnemonic.
QString MenuText(const QString& caption) { return QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")); }
}  // namespace

void AddCommandsToMenu(QMenu& menu, const TCommandList& commands) {
  for (const TMenuCommand& c : commands.Items()) {
    if (c.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    if (c.HasSubmenu) {
      QMenu* sub = menu.addMenu(MenuText(c.Caption));
      AddCommandsToMenu(*sub, c.Submenu);
      sub->menuAction()->setEnabled(c.IsEnabled());
      continue;
    }
    QAction* a = menu.addAction(MenuText(c.Caption));
    a->setEnabled(c.IsEnabled());
    if (c.IsCheckable()) {
      a->setCheckable(true);
      a->setChecked(c.IsChecked());
    }
    // The lambda holds its own copy of the handler, and the action is the connection's context, so
    // the connection ends with the action; an empty handler makes the action do nothing.
    QObject::connect(a, &QAction::triggered, a, [run = c.Run] {
      if (run) run();
    });
  }
}

QMenu* BuildCommandMenu(const TCommandList& commands, QWidget* parent) {
  auto* menu = new QMenu(parent);
  AddCommandsToMenu(*menu, commands);
  return menu;
}
