#pragma once
// The classes the reader may create, found by name without regard to case.
#include "platform/persistent.h"

namespace ClassRegistry {
// Registers the class and each of its ancestors. Raises EFilerError
// "A class named %s already exists" when a different class holds the name.
void Register(const TClassInfo& cls);
template <class T>
void Register() { Register(T::StaticClassInfo()); }
// Null when no class of that name is registered.
const TClassInfo* Find(const QString& name);
void Unregister(const TClassInfo& cls);
}  // namespace ClassRegistry
