#pragma once
// Context menus as data. A card object (and the panel) lists its commands: each
// has an identity by which code finds it, a caption, a handler, and optionally
// functions that say whether it is enabled and whether it is checked; submenus
// and separators complete the list. A class appends its items after its base's:
//
//   void TMyObject::BuildContextMenu(TCommandList& menu) {
//     TGGraphicControl::BuildContextMenu(menu);
//     menu.AddSeparator();
//     menu.Add("Transparent", "Transparent", [this] { SetTransparent(!Transparent()); })
//         .CheckedWhen([this] { return Transparent(); });
//     TMenuCommand& sizes = menu.AddSubmenu("Size", "Size");
//     for (int n = 1; n <= 3; ++n)
//       sizes.Submenu.Add(QStringLiteral("Size%1").arg(n), QString::number(n), [this, n] { SetSize(n); });
//   }
//
// Nothing here is a widget: the panel turns a list into a menu only when one is
// to be shown, reading the enabled and checked states at that moment, so the
// model code of an object needs no widget to be read, written or drawn.
#include <QString>
#include <functional>
#include <vector>

struct TMenuCommand;

class TCommandList {
 public:
  // Appends an item. The reference stays valid until the list grows again.
  TMenuCommand& Add(const QString& id, const QString& caption, std::function<void()> run);
  // Appends a submenu, filled through its Submenu list.
  TMenuCommand& AddSubmenu(const QString& id, const QString& caption);
  void AddSeparator();
  // Inserts before the item at index (at the end when index is past it).
  void Insert(size_t index, TMenuCommand command);
  // The item with this id, in this list or in a submenu; null when there is none.
  TMenuCommand* Find(const QString& id);
  const TMenuCommand* Find(const QString& id) const;
  // Removes the item with this id (a submenu with its items); false when there is none.
  bool Remove(const QString& id);

  const std::vector<TMenuCommand>& Items() const { return items_; }
  size_t Size() const;
  bool Empty() const;
  const TMenuCommand& operator[](size_t index) const;

 private:
  std::vector<TMenuCommand> items_;
};

struct TMenuCommand {
  QString Id;       // empty for a separator
  QString Caption;  // shown as it stands; a tab starts the right-hand column
  std::function<void()> Run;
  std::function<bool()> Enabled;  // unset: always enabled
  std::function<bool()> Checked;  // unset: not a check item
  bool HasSubmenu = false;
  TCommandList Submenu;

  bool IsSeparator() const { return Id.isEmpty() && Caption.isEmpty() && !HasSubmenu; }
  bool IsCheckable() const { return bool(Checked); }
  bool IsEnabled() const { return !Enabled || Enabled(); }
  bool IsChecked() const { return Checked && Checked(); }
  void Trigger() const {
    if (Run) Run();
  }
  TMenuCommand& CheckedWhen(std::function<bool()> checked) {
    Checked = std::move(checked);
    return *this;
  }
  TMenuCommand& EnabledWhen(std::function<bool()> enabled) {
    Enabled = std::move(enabled);
    return *this;
  }
};
