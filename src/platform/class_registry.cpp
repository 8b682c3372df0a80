#include "platform/class_registry.h"

#include <QHash>

#include "platform/exceptions.h"

namespace {
QHash<QString, const TClassInfo*>& Registry() {
  static QHash<QString, const TClassInfo*> registry;
  return registry;
}
}  // namespace

void ClassRegistry::Register(const TClassInfo& cls) {
  for (const TClassInfo* c = &cls; c; c = c->Parent()) {
    const QString key = c->Name().toLower();
    auto it = Registry().constFind(key);
    if (it != Registry().constEnd()) {
      if (*it != c) throw EFilerError(QString::fromLatin1(Msg::DuplicateClass).arg(c->Name()));
      continue;
    }
    Registry().insert(key, c);
  }
}

const TClassInfo* ClassRegistry::Find(const QString& name) { return Registry().value(name.toLower(), nullptr); }

void ClassRegistry::Unregister(const TClassInfo& cls) {
  const QString key = cls.Name().toLower();
  if (Registry().value(key) == &cls) Registry().remove(key);
}
