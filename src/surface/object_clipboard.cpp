// Cut, copy, paste and delete of card objects through the clipboard file.
#include "surface/object_clipboard.h"

#include <QCoreApplication>

#include "document/card_file.h"
#include "platform/application_folder.h"
#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/ui.h"
#include "surface/card_panel.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

TGBasePanel::ClipboardOps TGBasePanel::FileClipboard() {
  ClipboardOps ops;
  ops.SaveSelection = [](TGBasePanel& panel) {
    std::vector<TComponent*> selection;
    for (int i = 0; i < panel.Handles()->SelectionCount(); ++i) selection.push_back(panel.Handles()->Selected(i));
    TGLabelObjectFiler().SaveSelection(selection, panel.ClipboardFile());
  };
  ops.SaveObject = [](TGBasePanel& panel, TGGraphicControl* object) {
    TGLabelObjectFiler().SaveObject(object, panel.ClipboardFile());
  };
  ops.LoadWithOffset = [](TGBasePanel& panel) {
    TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo())
        .LoadWithOffset(panel.ObjectOwner(), &panel, panel.ClipboardFile());
  };
  return ops;
}

QString TGBasePanel::ClipboardFile() const { return ApplicationFolder() + QStringLiteral("Clipbrd.tmp"); }

bool TGBasePanel::RunClipboardOp(const std::function<void()>& op) {
  // A damaged clipboard file or a full disk ends the command with a message;
  // objects pasted before the damage stay on the card.
  try {
    op();
    return true;
  } catch (const Exception& e) {
    Ui::Get().MessageBox(this, e.Message(), QStringLiteral("Error"), MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
    return false;
  }
}

void TGBasePanel::PasteObjects() {
  if (Clipboard.LoadWithOffset) RunClipboardOp([&] { Clipboard.LoadWithOffset(*this); });
  HookAllObjects();
  RaiseLabelChanged();
}

void TGBasePanel::SelectionCommand(TClipboardCommand command) {
  switch (command) {
    case ccCut:
    case ccCopy:
      // Without the clipboard a cut would only lose the objects.
      if (!Clipboard.SaveSelection || !RunClipboardOp([&] { Clipboard.SaveSelection(*this); })) return;
      if (command == ccCopy) return;
      [[fallthrough]];
    case ccDelete:
      for (int i = handles_->SelectionCount() - 1; i >= 0; --i) {
        TGGraphicControl* o = handles_->Selected(i);
        if (!o) continue;
        DestroyObject(o);
        RaiseLabelChanged();
      }
      return;
    case ccPaste: {
      // A second paste within a second of the last is taken for a key bounce.
      const int64_t now = Clock::NowMs();
      if (lastPasteTime_ == 0) lastPasteTime_ = now;
      else if (now < lastPasteTime_ + 1000) return;
      PasteObjects();
      QCoreApplication::processEvents();
      lastPasteTime_ = Clock::NowMs();
      return;
    }
  }
}

void TGBasePanel::ObjectCommand(TGGraphicControl* object, TClipboardCommand command) {
  if (!object) return;
  if (IsSelected(object)) {
    SelectionCommand(command);
    return;
  }
  switch (command) {
    case ccCut:
    case ccCopy:
      if (!Clipboard.SaveObject || !RunClipboardOp([&] { Clipboard.SaveObject(*this, object); })) return;
      if (command == ccCopy) return;
      [[fallthrough]];
    case ccDelete:
      RaiseLabelChanged();
      DestroyObject(object);
      return;
    case ccPaste: PasteObjects(); return;
  }
}
