#pragma once
// Components: persistent objects with an owner that destroys them, a name that is
// unique among the owner's components, a tag, and the state flags that the
// stream sets while it writes or reads them.
#include <vector>

#include "platform/name_table.h"
#include "platform/persistent.h"

enum TComponentStateFlag : uint32_t {
  csLoading = 1u << 0,   // from creation by the reader until its loaded notification
  csReading = 1u << 1,   // while the reader assigns its properties
  csWriting = 1u << 2,   // while the writer writes it
  csDestroying = 1u << 3,
};

class TComponent : public TPersistent {
  QUILLET_PERSISTENT(TComponent)

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  int ComponentCount() const { return int(components_.size()); }
  // The owned component of that name, without regard to case; null if none.
  TComponent* FindComponent(const QString& name) const;

  QString Name() const { return name_; }
  // Raises EComponentError for a name that is not an identifier or is taken in the owner.
  virtual void SetName(const QString& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  uint32_t ComponentState() const { return state_; }
  bool HasState(uint32_t flags) const { return (state_ & flags) != 0; }
  void SetState(uint32_t flags) { state_ |= flags; }
  void ClearState(uint32_t flags) { state_ &= ~flags; }

  // Called by the reader after the whole list it belongs to has been read.
  virtual void Loaded();

  // Moves the component to another owner (or none).
  void InsertComponent(TComponent* child);
  void RemoveComponent(TComponent* child);

  static bool IsValidIdent(const QString& name);

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  TNameTable<TComponent*> byName_;  // owned components by name
  QString name_;
  int tag_ = 0;
  uint32_t state_ = 0;
};
