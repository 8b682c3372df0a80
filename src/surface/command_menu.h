#pragma once
// Turns a list of commands into a menu, with the enabled and checked states they
// report now. Each action runs a copy of its command's handler.
#include "surface/object_commands.h"

class QMenu;
class QWidget;

QMenu* BuildCommandMenu(const TCommandList& commands, QWidget* parent);
// Appends the commands' actions to an existing menu.
void AddCommandsToMenu(QMenu& menu, const TCommandList& commands);
