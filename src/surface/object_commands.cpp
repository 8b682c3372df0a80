/*
 * Keeps a menu as a vector of items, each of which may hold its own nested list. Find and Remove
 * walk that tree depth first, checking an item before its submenu, and stop at the first match.
 */
#include "surface/object_commands.h"

#include <algorithm>

TMenuCommand& TCommandList::Add(const QString& id, const QString& caption, std::function<void()> run) {
  TMenuCommand c;
  c.Id = id;
  c.Caption = caption;
  c.Run = std::move(run);
  items_.push_back(std::move(c));
  return items_.back();
}

TMenuCommand& TCommandList::AddSubmenu(const QString& id, const QString& caption) {
  TMenuCommand& c = Add(id, caption, nullptr);
  c.HasSubmenu = true;
  return c;
}

// A default item has an empty Id and Caption and no submenu, which IsSeparator reads as a
// separator.
void TCommandList::AddSeparator() { items_.emplace_back(); }

void TCommandList::Insert(size_t index, TMenuCommand command) {
  items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), std::move(command));
}

TMenuCommand* TCommandList::Find(const QString& id) {
  // Empty ids are refused, so a separator, whose id is empty, is never matched.
  if (id.isEmpty()) return nullptr;
  for (TMenuCommand& c : items_) {
    if (c.Id == id) return &c;
    if (TMenuCommand* inner = c.Submenu.Find(id)) return inner;
  }
  return nullptr;
}

const TMenuCommand* TCommandList::Find(const QString& id) const { return const_cast<TCommandList*>(this)->Find(id); }

bool TCommandList::Remove(const QString& id) {
  if (id.isEmpty()) return false;
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->Id == id) {
      items_.erase(it);
      return true;
    }
    // The submenu is searched only after its owner's own id failed to match.
    if (it->Submenu.Remove(id)) return true;
  }
  return false;
}

size_t TCommandList::Size() const { return items_.size(); }

bool TCommandList::Empty() const { return items_.empty(); }

const TMenuCommand& TCommandList::operator[](size_t index) const { return items_[index]; }
