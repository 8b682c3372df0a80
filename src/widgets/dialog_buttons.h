#pragma once
// The Ok, Cancel and Help buttons most dialogs end with: Ok is the default, the
// others never take Enter; their object names are the ones tests and help find.
class QPushButton;
class QWidget;

struct TDialogButtons {
  QPushButton* Ok;
  QPushButton* Cancel;
  QPushButton* Help;
};
TDialogButtons MakeDialogButtons(QWidget* parent);
