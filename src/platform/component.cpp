/*
 * Manages ownership and naming: an owner keeps its children in a list and in a name table, and
 * InsertComponent and RemoveComponent keep both in step. SetName checks the identifier and
 * uniqueness within the owner before it touches the table. Destroying an owner deletes its
 * children, and each child unlinks itself in its own destructor.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/exceptions.h"

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
                                      .Str("Name", &TComponent::Name, &TComponent::SetName)
                                      .NeverStored()
                                      .Ord("Tag", Types::Integer(), &TComponent::Tag, &TComponent::SetTag, 0)
                                      .Build();
  return *info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set first, so the component reports itself as being destroyed while its children are deleted.
  state_ |= csDestroying;
  // Owned components go first, newest first, each leaving this list as it goes.
  while (!components_.empty()) delete components_.back();
  if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  return byName_.Value(name, nullptr);
}

bool TComponent::IsValidIdent(const QString& name) {
  if (name.isEmpty()) return false;
  for (int i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    // Only ASCII letters and underscore may start a name, and digits may follow: "_a1" passes,
    // while "1a" and an accented letter fail.
    if (!(letter || (i > 0 && digit))) return false;
  }
  return true;
}

void TComponent::SetName(const QString& name) {
  if (name == name_) return;
  if (!name.isEmpty() && !IsValidIdent(name))
    throw EComponentError(QString::fromLatin1(Msg::InvalidName).arg(name));
  // Both checks run before anything changes, so a rejected name leaves the old name and the
  // owner's table as they were; without an owner there is no uniqueness check.
  if (owner_) {
    TComponent* other = owner_->FindComponent(name);
    if (other && other != this) throw EComponentError(QString::fromLatin1(Msg::DuplicateName).arg(name));
    if (!name_.isEmpty()) owner_->byName_.Remove(name_);
    if (!name.isEmpty()) owner_->byName_.Insert(name, this);
  }
  name_ = name;
}

void TComponent::Loaded() { state_ &= ~csLoading; }

void TComponent::InsertComponent(TComponent* child) {
  // Detaching first keeps the child in only one owner's list; inserting into the same owner moves
  // the child to the end.
  if (child->owner_) child->owner_->RemoveComponent(child);
  components_.push_back(child);
  child->owner_ = this;
  if (!child->name_.isEmpty()) byName_.Insert(child->name_, child);
}

void TComponent::RemoveComponent(TComponent* child) {
  // Searched from the back: components usually go newest first.
  auto it = std::find(components_.rbegin(), components_.rend(), child);
  if (it != components_.rend()) components_.erase(std::next(it).base());
  // Only an entry that points at this child is dropped, so another component with the same name
  // keeps its entry.
  if (!child->name_.isEmpty() && byName_.Value(child->name_, nullptr) == child) byName_.Remove(child->name_);
  child->owner_ = nullptr;
}
