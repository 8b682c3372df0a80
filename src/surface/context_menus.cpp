// The panel's context menu as data, and the one menu widget the surface shows at
// a time, built from commands when it pops up.
#include <QFile>
#include <QMenu>

#include "surface/card_panel.h"
#include "surface/command_menu.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

TCommandList TGBasePanel::ContextCommands() {
  TCommandList menu;
  const auto selected = [this] { return SelectionCount() > 0; };
  const auto children = [this] { return ControlCount() > 0; };
  auto add = [&](const char* id, const char* caption, std::function<void()> run) -> TMenuCommand& {
    return menu.Add(QString::fromLatin1(id), QString::fromLatin1(caption), std::move(run));
  };
  add("BringToFront", "Bring To Front", [this] { BringToFront(); }).EnabledWhen(selected);
  add("SendToBack", "Send To Back", [this] { SendToBack(); }).EnabledWhen(selected);
  menu.AddSeparator();
  add("Cut", "Cut", [this] { SelectionCommand(ccCut); }).EnabledWhen(selected);
  add("Copy", "Copy", [this] { SelectionCommand(ccCopy); }).EnabledWhen(selected);
  add("Paste", "Paste", [this] { SelectionCommand(ccPaste); }).EnabledWhen([this] {
    return QFile::exists(ClipboardFile());
  });
  menu.AddSeparator();
  add("Delete", "Delete", [this] { SelectionCommand(ccDelete); }).EnabledWhen(selected);
  menu.AddSeparator();
  add("AlignLeft", "Align Left", [this] { Align(aeLeft); }).EnabledWhen(selected);
  add("AlignRight", "Align Right", [this] { Align(aeRight); }).EnabledWhen(selected);
  add("AlignTops", "Align Tops", [this] { Align(aeTops); }).EnabledWhen(selected);
  add("AlignBottoms", "Align Bottoms", [this] { Align(aeBottoms); }).EnabledWhen(selected);
  menu.AddSeparator();
  add("CenterVertically", "Center Vertically", [this] { CenterVertically(); }).EnabledWhen(selected);
  add("CenterHorizontally", "Center Horizontally", [this] { CenterHorizontally(); }).EnabledWhen(selected);
  menu.AddSeparator();
  add("LockAll", "Lock All", [this] { LockAll(); }).EnabledWhen(children);
  add("UnlockAll", "Unlock All", [this] { UnlockAll(); }).EnabledWhen(children);
  menu.AddSeparator();
  add("MarkAllSelectable", "Mark All Selectable", [this] { MarkAllSelectable(); });
  add("MarkAllUnselectable", "Mark All Unselectable", [this] { MarkAllUnselectable(); });
  add("SelectAll", "Select All", [this] { SelectAll(); });
  menu.AddSeparator();
  add("Font", "Font", [this] { ChooseFont(); }).EnabledWhen(selected);
  return menu;
}

void TGBasePanel::ShowContextMenu(QPoint global) { PopupCommands(ContextCommands(), global); }

QMenu* TGBasePanel::PopupCommands(const TCommandList& commands, QPoint global, const TGGraphicControl* object) {
  // The menu shown before goes once its own event is over: one of its handlers
  // may be what asks for this one.
  if (shownMenu_) {
    shownMenu_->hide();
    shownMenu_->deleteLater();
  }
  shownMenu_ = BuildCommandMenu(commands, this);
  // Closed by the user, it names no object any more.
  connect(shownMenu_, &QMenu::aboutToHide, this, [this, menu = shownMenu_.data()] {
    if (shownMenu_ == menu) shownMenuObject_ = nullptr;
  });
  shownMenuObject_ = object;
  shownMenu_->popup(global);
  return shownMenu_;
}

QMenu* TGBasePanel::ShownMenu() const { return shownMenu_.data(); }

void TGBasePanel::CloseMenuOf(const TGGraphicControl* object) {
  if (!shownMenu_ || shownMenuObject_ != object) return;
  // Its handlers act on the object that is going: none may run any more.
  for (QAction* a : shownMenu_->findChildren<QAction*>()) QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
  shownMenu_->hide();
  shownMenu_->deleteLater();
  shownMenu_ = nullptr;
  shownMenuObject_ = nullptr;
}
