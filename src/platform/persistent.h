#pragma once
// Persistent objects and their published properties: each class declares, once,
// a list of named and typed properties with getters, setters, stored rules and
// defaults. The component stream writes and reads objects through these lists.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/filer_interface.h"
#include "platform/name_table.h"
#include "platform/type_info.h"

class TPersistent;
class TComponent;
class TClassInfo;

struct TPropInfo {
  QString Name;
  const TTypeInfo* Type = nullptr;
  int Index = 0;  // over the whole class: ancestors' properties first

  // Accessors by kind; an empty setter makes the property read-only.
  std::function<int64_t(const TPersistent&)> GetOrd;
  std::function<void(TPersistent&, int64_t)> SetOrd;
  std::function<QString(const TPersistent&)> GetStr;
  std::function<void(TPersistent&, const QString&)> SetStr;
  std::function<double(const TPersistent&)> GetFloat;
  std::function<void(TPersistent&, double)> SetFloat;
  std::function<TPersistent*(const TPersistent&)> GetObject;
  std::function<void(TPersistent&, TPersistent*)> SetObject;

  enum class StoredRule { Always, Never, Function };
  StoredRule Stored = StoredRule::Always;
  std::function<bool(const TPersistent&)> StoredFn;

  std::optional<int64_t> Default;  // ordinal kinds only; none means always written

  TTypeKind Kind() const { return Type->Kind; }
  bool HasGetter() const;
  bool HasSetter() const;
  bool IsStored(const TPersistent& object) const;
};

class TClassInfo {
 public:
  using Factory = std::function<TComponent*(TComponent* owner)>;

  TClassInfo(QString name, const TClassInfo* parent, Factory factory);
  const QString& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  const Factory& Create() const { return factory_; }
  // All published properties in index order (ancestors first).
  const std::vector<TPropInfo>& Properties() const { return props_; }
  // By name without regard to case; null when the class has no such property.
  const TPropInfo* FindProperty(const QString& name) const { return FindProperty(QStringView(name)); }
  const TPropInfo* FindProperty(QStringView name) const;
  const TPropInfo* FindProperty(QLatin1String name) const;  // a plain ASCII name
  bool InheritsFrom(const TClassInfo& other) const;

  void AddProperty(TPropInfo prop);

 private:
  QString name_;
  const TClassInfo* parent_;
  Factory factory_;
  std::vector<TPropInfo> props_;
  TNameTable<int> byName_;  // name -> index
};

class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent() = default;

  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
  QString ClassName() const { return ClassInfo().Name(); }
  bool InheritsFrom(const TClassInfo& cls) const { return ClassInfo().InheritsFrom(cls); }

  // Values written and read under names of the object's own, besides its properties.
  virtual void DefineProperties(TPropertyFiler& filer);
  // Copies another object's state; the default refuses with EConvertError.
  virtual void Assign(const TPersistent& source);
};

// Declares the class description of a persistent class; define it with
// QUILLET_DEFINE_CLASS in the class's source file.
#define QUILLET_PERSISTENT(Class)                                           \
 public:                                                                    \
  static const TClassInfo& StaticClassInfo();                               \
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); } \
                                                                            \
 private:

// Builds a class description: properties are declared through member functions
// of the class, in their published order.
template <class T>
class TClassBuilder {
 public:
  TClassBuilder(const char* name, const TClassInfo* parent) : info_(new TClassInfo(QString::fromLatin1(name), parent, MakeFactory())) {}

  // Accessors may be members of T or of one of its bases.
  // Ordinal properties: integers, colours, cursors, enumerations, Booleans, sets.
  template <class C, class V>
  TClassBuilder& Ord(const char* name, const TTypeInfo& type, V (C::*get)() const, void (C::*set)(V),
                     std::optional<int64_t> def = std::nullopt) {
    TPropInfo p = Base(name, type);
    p.GetOrd = [get](const TPersistent& o) { return int64_t((static_cast<const T&>(o).*get)()); };
    if (set) p.SetOrd = [set](TPersistent& o, int64_t v) { (static_cast<T&>(o).*set)(static_cast<V>(v)); };
    p.Default = def;
    info_->AddProperty(std::move(p));
    return *this;
  }
  template <class C>
  TClassBuilder& Str(const char* name, QString (C::*get)() const, void (C::*set)(const QString&)) {
    TPropInfo p = Base(name, Types::String());
    p.GetStr = [get](const TPersistent& o) { return (static_cast<const T&>(o).*get)(); };
    if (set) p.SetStr = [set](TPersistent& o, const QString& v) { (static_cast<T&>(o).*set)(v); };
    info_->AddProperty(std::move(p));
    return *this;
  }
  template <class C>
  TClassBuilder& Real(const char* name, double (C::*get)() const, void (C::*set)(double)) {
    TPropInfo p = Base(name, Types::Float());
    p.GetFloat = [get](const TPersistent& o) { return (static_cast<const T&>(o).*get)(); };
    if (set) p.SetFloat = [set](TPersistent& o, double v) { (static_cast<T&>(o).*set)(v); };
    info_->AddProperty(std::move(p));
    return *this;
  }
  // A nested persistent object (font, pen, brush, picture, string list ...);
  // the setter assigns the given object's state.
  template <class C, class U>
  TClassBuilder& Obj(const char* name, U* (C::*get)() const, void (C::*set)(U*)) {
    TPropInfo p = Base(name, Types::Object(name));
    p.GetObject = [get](const TPersistent& o) -> TPersistent* { return (static_cast<const T&>(o).*get)(); };
    if (set)
      p.SetObject = [set](TPersistent& o, TPersistent* v) { (static_cast<T&>(o).*set)(dynamic_cast<U*>(v)); };
    info_->AddProperty(std::move(p));
    return *this;
  }
  // Stored rule of the property declared last.
  template <class C>
  TClassBuilder& StoredIf(bool (C::*fn)() const) {
    TPropInfo& p = Last();
    p.Stored = TPropInfo::StoredRule::Function;
    p.StoredFn = [fn](const TPersistent& o) { return (static_cast<const T&>(o).*fn)(); };
    return *this;
  }
  TClassBuilder& NeverStored() {
    Last().Stored = TPropInfo::StoredRule::Never;
    return *this;
  }

  const TClassInfo* Build() { return info_.release(); }

 private:
  static TClassInfo::Factory MakeFactory() {
    if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>) {
      return [](TComponent* owner) -> TComponent* { return new T(owner); };
    } else {
      return nullptr;
    }
  }
  TPropInfo Base(const char* name, const TTypeInfo& type) {
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.Type = &type;
    return p;
  }
  TPropInfo& Last();

  std::unique_ptr<TClassInfo> info_;
};

// Exposes the last property for stored-rule modifiers without opening TClassInfo.
template <class T>
TPropInfo& TClassBuilder<T>::Last() {
  return const_cast<TPropInfo&>(info_->Properties().back());
}
