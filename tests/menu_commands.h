#pragma once
// Reading context menus made of commands as a user sees them: captions with "-"
// for separators, the checked and the enabled entries, and running an entry by
// its identity as its menu item would.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "surface/object_commands.h"

inline QStringList Captions(const TCommandList& list) {
  QStringList out;
  for (const TMenuCommand& c : list.Items()) out << (c.IsSeparator() ? QStringLiteral("-") : c.Caption);
  return out;
}

inline QStringList CheckedCaptions(const TCommandList& list) {
  QStringList out;
  for (const TMenuCommand& c : list.Items())
    if (c.IsChecked()) out << c.Caption;
  return out;
}

inline QStringList EnabledCaptions(const TCommandList& list) {
  QStringList out;
  for (const TMenuCommand& c : list.Items())
    if (!c.IsSeparator() && c.IsEnabled()) out << c.Caption;
  return out;
}

// The submenu of the item with this id (empty when there is none).
inline TCommandList Submenu(const TCommandList& list, const QString& id) {
  const TMenuCommand* c = list.Find(id);
  return c ? c->Submenu : TCommandList();
}

// Runs the entry with this id; a missing or disabled one fails the test, as a
// user could not choose it.
inline void RunCommand(const TCommandList& list, const QString& id) {
  const TMenuCommand* c = list.Find(id);
  if (!c) {
    ADD_FAILURE() << "no menu entry " << id.toStdString();
    return;
  }
  if (!c->IsEnabled()) {
    ADD_FAILURE() << "menu entry " << id.toStdString() << " is disabled";
    return;
  }
  c->Trigger();
}

// The captions of a menu widget, separators as "-".
inline QStringList Captions(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}
