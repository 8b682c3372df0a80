/*
 * Implements class descriptions and property lookup. Each TClassInfo starts from a copy of its
 * parent's property list and name table. AddProperty appends a property with the next index, and
 * FindProperty maps a name through the table to that list.
 */
#include "platform/persistent.h"

#include "platform/exceptions.h"

bool TPropInfo::HasGetter() const {
  // Only String, Float and Class kinds have their own accessors; every other kind uses the ordinal
  // pair.
  switch (Type->Kind) {
    case TTypeKind::String: return bool(GetStr);
    case TTypeKind::Float: return bool(GetFloat);
    case TTypeKind::Class: return bool(GetObject);
    default: return bool(GetOrd);
  }
}

bool TPropInfo::HasSetter() const {
  switch (Type->Kind) {
    case TTypeKind::String: return bool(SetStr);
    case TTypeKind::Float: return bool(SetFloat);
    case TTypeKind::Class: return bool(SetObject);
    default: return bool(SetOrd);
  }
}

bool TPropInfo::IsStored(const TPersistent& object) const {
  switch (Stored) {
    case StoredRule::Always: return true;
    case StoredRule::Never: return false;
    case StoredRule::Function: return StoredFn(object);
  }
  // Reached only for a Stored value outside the three rules.
  return true;
}

TClassInfo::TClassInfo(QString name, const TClassInfo* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(std::move(factory)) {
  // Copying the parent's lists puts ancestor properties first, with their indices. Properties
  // added to the parent later are not seen by the child.
  if (parent_) {
    props_ = parent_->props_;
    byName_ = parent_->byName_;
  }
}

const TPropInfo* TClassInfo::FindProperty(QStringView name) const {
  const int* index = byName_.Find(name);
  return index ? &props_[size_t(*index)] : nullptr;
}

const TPropInfo* TClassInfo::FindProperty(QLatin1String name) const {
  const int* index = byName_.Find(name);
  return index ? &props_[size_t(*index)] : nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // A class counts as inheriting from itself.
  for (const TClassInfo* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

void TClassInfo::AddProperty(TPropInfo prop) {
  // A name already present gets the new index, so the later declaration is found by name while the
  // earlier one stays in the list.
  prop.Index = int(props_.size());
  byName_.Insert(prop.Name, prop.Index);
  props_.push_back(std::move(prop));
}

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info(QStringLiteral("TPersistent"), nullptr, nullptr);
  return info;
}

void TPersistent::DefineProperties(TPropertyFiler&) {}

void TPersistent::Assign(const TPersistent& source) {
  // Any class that does not override Assign refuses every source.
  throw EConvertError(QString::fromLatin1(Msg::AssignError).arg(source.ClassName(), ClassName()));
}
