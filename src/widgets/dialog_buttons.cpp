/*
 * Builds the three buttons as children of parent, each named for lookup with auto-default off,
 * then makes Ok the default.
 */
#include "widgets/dialog_buttons.h"

#include <QPushButton>

TDialogButtons MakeDialogButtons(QWidget* parent) {
  auto make = [parent](const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
  };
  TDialogButtons buttons{make("Ok", "OkButton"), make("Cancel", "CancelButton"), make("Help", "HelpButton")};
  buttons.Ok->setDefault(true);
  return buttons;
}
