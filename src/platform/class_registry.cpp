/*
 * Keeps a process-wide table from class names to class descriptions; Register fills it with a
 * class and its ancestors, Find reads it, and Unregister drops one entry.
 */
#include "platform/class_registry.h"

#include "platform/exceptions.h"
#include "platform/name_table.h"

namespace {
TNameTable<const TClassInfo*>& Registry() {
  static TNameTable<const TClassInfo*> registry;
  return registry;
}
}  // namespace

void ClassRegistry::Register(const TClassInfo& cls) {
  for (const TClassInfo* c = &cls; c; c = c->Parent()) {
    if (const TClassInfo* const* taken = Registry().Find(QStringView(c->Name()))) {
      // A class already present under its name is skipped and the walk goes on to its parents;
      // only a different class holding the name throws.
      if (*taken != c) throw EFilerError(QString::fromLatin1(Msg::DuplicateClass).arg(c->Name()));
      continue;
    }
    Registry().Insert(c->Name(), c);
  }
}

const TClassInfo* ClassRegistry::Find(const QString& name) { return Registry().Value(name, nullptr); }

void ClassRegistry::Unregister(const TClassInfo& cls) {
  if (Registry().Value(cls.Name(), nullptr) == &cls) Registry().Remove(cls.Name());
}
