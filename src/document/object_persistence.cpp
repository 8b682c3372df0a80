// Writing and reading whole objects: their published properties in index order,
// nested objects under dotted names, and the values they define themselves.
#include <QStringList>
#include <algorithm>

#include "document/component_stream.h"
#include "platform/class_registry.h"
#include "document/stream_internal.h"
#include "platform/exceptions.h"

using namespace stream_internal;

namespace {
QString EnumName(const TTypeInfo& type, int64_t value) {
  // A value outside the name list yields an empty name, and WriteProperty then writes nothing for
  // it.
  return value >= 0 && value < type.Names.size() ? type.Names[int(value)] : QString();
}

bool IsDefaultValue(const TPersistent& instance, const TPropInfo& prop) {
  // Floats at 0, empty strings and null objects are left out; methods are always left out;
  // ordinals are left out only when they equal a declared default, so an ordinal without a default
  // is always written.
  switch (prop.Kind()) {
    case TTypeKind::Float: return prop.GetFloat(instance) == 0.0;
    case TTypeKind::String: return prop.GetStr(instance).isEmpty();
    case TTypeKind::Class: return prop.GetObject(instance) == nullptr;
    case TTypeKind::Method: return true;
    default: return prop.Default.has_value() && prop.GetOrd(instance) == *prop.Default;
  }
}

// Sets a component state flag for the length of a scope.
class StateScope {
 public:
  // The flag is cleared in the destructor, so it does not stay set when writing or reading raises.
  StateScope(TComponent* c, uint32_t flag) : c_(c), flag_(flag) { c_->SetState(flag_); }
  ~StateScope() { c_->ClearState(flag_); }

 private:
  TComponent* c_;
  uint32_t flag_;
};
}  // namespace

// ---- writing ----

void TWriter::WriteObjectRecord(TComponent* component) {
  // Each top-level record starts with the "TPF0" signature.
  WriteSignature();
  WriteComponent(component);
}

void TWriter::WriteComponent(TComponent* component) {
  StateScope writing(component, csWriting);
  // With no flags, no prefix byte is written.
  WritePrefix(0, 0);
  WriteStr(component->ClassName());
  WriteStr(component->Name());
  WriteProperties(component);
  // This vaNull closes the property list, and the one after the children closes the child list.
  WriteListEnd();
  // Children: the controls a container holds that this component owns.
  if (auto* container = dynamic_cast<TControlContainer*>(component))
    for (TControl* child : container->Controls())
      if (child->Owner() == component) WriteComponent(child);
  WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* instance) {
  for (const TPropInfo& prop : instance->ClassInfo().Properties()) {
    // Only properties that can be both read and set, and that report themselves as stored, are
    // written.
    if (!prop.HasGetter() || !prop.HasSetter() || !prop.IsStored(*instance)) continue;
    if (IsDefaultValue(*instance, prop)) continue;
    WriteProperty(instance, prop);
  }
  // DefineProperties then calls back DefineProperty and DefineBinaryProperty for values the object
  // defines itself.
  instance->DefineProperties(*this);
}

// propPath_ prefixes nested names: "Font." with "Color" gives "Font.Color".
void TWriter::WritePropName(const QString& name) { WriteStr(propPath_ + name); }

void TWriter::WriteProperty(TPersistent* instance, const TPropInfo& prop) {
  const TTypeInfo& type = *prop.Type;
  switch (type.Kind) {
    case TTypeKind::Integer: {
      const int64_t value = prop.GetOrd(*instance);
      QString ident;
      WritePropName(prop.Name);
      // An integer is written as an identifier when the type's map has a name for its value, and
      // as a number otherwise.
      if (type.IdentMap && type.IdentMap->IntToIdent(int32_t(value), &ident))
        WriteIdent(ident);
      else
        WriteInteger(value);
      return;
    }
    case TTypeKind::Char:
      WritePropName(prop.Name);
      // A character is written as a one-character string.
      WriteString(QString(QChar(char16_t(prop.GetOrd(*instance)))));
      return;
    case TTypeKind::Enumeration: {
      const QString name = EnumName(type, prop.GetOrd(*instance));
      if (name.isEmpty()) return;  // a value outside the type has no name to store
      WritePropName(prop.Name);
      WriteIdent(name);
      return;
    }
    case TTypeKind::Set: {
      const int64_t bits = prop.GetOrd(*instance);
      QStringList members;
      // Bit i names member Names[i], up to 32 bits: bits 5 with Names a, b, c give the set {a, c}.
      for (int i = 0; i < 32 && i < type.Names.size(); ++i)
        if (bits & (int64_t(1) << i)) members << type.Names[i];
      WritePropName(prop.Name);
      WriteSet(members);
      return;
    }
    case TTypeKind::Float:
      WritePropName(prop.Name);
      WriteFloat(prop.GetFloat(*instance));
      return;
    case TTypeKind::String:
      WritePropName(prop.Name);
      WriteString(prop.GetStr(*instance));
      return;
    case TTypeKind::Class: {
      TPersistent* object = prop.GetObject(*instance);
      if (auto* component = dynamic_cast<TComponent*>(object)) {
        // A reference to another component travels by name.
        WritePropName(prop.Name);
        WriteIdent(component->Name());
        return;
      }
      // The properties of an object that is not a component are written inline under dotted names;
      // propPath_ is restored afterwards so later properties get no prefix.
      const QString saved = propPath_;
      propPath_ += prop.Name + QLatin1Char('.');
      WriteProperties(object);
      propPath_ = saved;
      return;
    }
    case TTypeKind::Method: return;
  }
}

void TWriter::DefineProperty(const QString& name, const ReadProc&, const WriteProc& write, bool hasData) {
  // With nothing to store, not even the name is written.
  if (!hasData) return;
  WritePropName(name);
  write(*this);
}

void TWriter::DefineBinaryProperty(const QString& name, const BinaryReadProc&, const BinaryWriteProc& write,
                                   bool hasData) {
  if (!hasData) return;
  WritePropName(name);
  WriteBinary(write);
}

// ---- reading ----

void TReader::ReadComponents(TComponent* owner, TControlContainer* parent,
                             const std::function<void(TComponent*)>& proc) {
  owner_ = owner;
  parent_ = parent;
  // owner_ and parent_ serve every record in the list; loaded_ collects the objects that will be
  // told they are loaded.
  loaded_.clear();
  ReadListBegin();
  while (!EndOfList()) {
    ReadSignature();
    TComponent* component = ReadComponent();
    // proc runs right after each object is read, before any object is told it is loaded.
    if (proc) proc(component);
  }
  ReadListEnd();
  // Only a list read to its end is announced as loaded.
  std::vector<TComponent*> loaded;
  // Swapping empties loaded_ before the Loaded calls run. If any record raised, this point is
  // never reached and no object is told it is loaded.
  loaded.swap(loaded_);
  for (TComponent* c : loaded) c->Loaded();
}

TComponent* TReader::ReadComponent() {
  DepthGuard guard(depth_);
  uint8_t flags = 0;
  int childPos = 0;
  ReadPrefix(&flags, &childPos);
  const QString className = ReadStr();
  const QString name = ReadStr();
  TComponent* result = nullptr;
  bool created = false;
  try {
    if (flags & ffInherited) {
      // An inherited record updates the owner's existing component of that name instead of
      // creating one.
      result = owner_ ? owner_->FindComponent(name) : nullptr;
      if (!result) throw EReadError(QString::fromLatin1(Msg::AncestorNotFound).arg(name));
    } else {
      const TClassInfo* cls = ClassRegistry::Find(className);
      // The class must be registered and creatable and, when RequiredBase is set, derived from it;
      // otherwise it counts as not found.
      if (!cls || !cls->Create() || (RequiredBase && !cls->InheritsFrom(*RequiredBase))) throw EClassNotFound(QString::fromLatin1(Msg::ClassNotFound).arg(className));
      result = cls->Create()(owner_);
      created = true;
      result->SetState(csLoading);
      // A new control joins the current parent_: the top-level parent, or the container whose
      // record is being read.
      if (auto* control = dynamic_cast<TControl*>(result)) control->SetParent(parent_);
      QString newName = name;
      // OnSetName may replace the stored name, for example with a fresh one that the owner does
      // not hold yet.
      if (OnSetName) OnSetName(*this, result, newName);
      result->SetName(newName);
    }
    {
      StateScope reading(result, csReading);
      ReadData(result);
    }
    // A stored child position reorders the control within its parent once its data is read.
    if (flags & ffChildPos)
      if (auto* control = dynamic_cast<TControl*>(result))
        if (control->Parent()) control->Parent()->SetChildOrder(control, childPos);
    // Created objects are always added; a found inherited object is added only once, however many
    // records name it.
    if (created || std::find(loaded_.begin(), loaded_.end(), result) == loaded_.end()) loaded_.push_back(result);
  } catch (const Exception&) {
    // Only an object created here is dropped from loaded_ and deleted; a found inherited one
    // stays.
    if (created) {
      loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), result), loaded_.end());
      delete result;
    }
    // Skip the rest of the record; if the stream is too damaged even for that,
    // the first error is the one worth reporting.
    try {
      // The header is already consumed, so only the remaining properties and children are skipped,
      // leaving the stream at the next record.
      SkipComponent(false);
    } catch (const Exception&) {
    }
    // The error rethrown is the original one, not one from skipping.
    throw;
  }
  return result;
}

void TReader::SkipComponent(bool skipHeader) {
  DepthGuard guard(depth_);
  // Nested child records still have their prefix, class name and name to skip.
  if (skipHeader) {
    uint8_t flags;
    int pos;
    ReadPrefix(&flags, &pos);
    ReadStr();
    ReadStr();
  }
  while (!EndOfList()) SkipProperty();
  ReadListEnd();
  while (!EndOfList()) SkipComponent(true);
  ReadListEnd();
}

void TReader::ReadData(TComponent* instance) {
  while (!EndOfList()) ReadProperty(instance);
  ReadListEnd();
  // Anything other than vaNull here starts child records, and only a container may have them.
  if (!EndOfList()) {
    // Children of a record become controls of the object, if it can hold any.
    auto* container = dynamic_cast<TControlContainer*>(instance);
    if (!container) ThrowRead(Msg::InvalidImage);
    TControlContainer* savedParent = parent_;
    // Nested records take this container as their parent; the previous parent is restored whether
    // reading succeeds or raises.
    parent_ = container;
    try {
      while (!EndOfList()) ReadComponent();
    } catch (...) {
      parent_ = savedParent;
      throw;
    }
    parent_ = savedParent;
  }
  // This vaNull closes the child list.
  ReadListEnd();
}

void TReader::ReadProperty(TPersistent* instance) {
  ShortName path;
  ReadShortName(path);
  try {
    // Most names are plain; nested ones ("Font.Color") pass through their objects.
    TPersistent* target = instance;
    int from = 0;
    // For "Font.Color", the part "Font" must be a class property whose object is not a component;
    // that object becomes the target, and from moves to 5.
    for (int dot = path.IndexOf('.', 0); dot >= 0; from = dot + 1, dot = path.IndexOf('.', from)) {
      const TPropInfo* prop =
          path.Lookup(from, dot, [target](auto part) { return target->ClassInfo().FindProperty(part); });
      TPersistent* next = prop && prop->Kind() == TTypeKind::Class && prop->GetObject ? prop->GetObject(*target) : nullptr;
      // The value is skipped before raising, so the reader stays aligned.
      if (!next || dynamic_cast<TComponent*>(next)) {
        SkipValue();
        ThrowRead(Msg::InvalidPropertyPath);
      }
      target = next;
    }
    if (const TPropInfo* prop =
            path.Lookup(from, path.size, [target](auto part) { return target->ClassInfo().FindProperty(part); })) {
      ReadPropValue(target, *prop);
    } else {
      // A name with no published property is offered to DefineProperties; propName_ holds only the
      // last part, which DefineProperty and DefineBinaryProperty compare against.
      propName_ = path.ToString().mid(from);
      propertyConsumed_ = false;
      target->DefineProperties(*this);
      // When no definition took the value, it is skipped so reading can continue, and the error is
      // raised.
      if (!propertyConsumed_) {
        SkipValue();
        ThrowRead(Msg::UnknownProperty);
      }
    }
  } catch (const Exception& e) {
    // Whatever failed inside (a damaged picture, a bad name), the reader reports
    // it as its own error, naming the object and the property.
    const auto* component = dynamic_cast<const TComponent*>(instance);
    // The message names the component when it has a name, and the class otherwise.
    const QString who = component && !component->Name().isEmpty() ? component->Name() : instance->ClassName();
    throw EReadError(QString::fromLatin1(Msg::PropertyException).arg(who, path.ToString(), e.Message()));
  }
}

int32_t TReader::ReadIntegerOfType(const TTypeInfo& type) {
  // An identifier is turned into a number through the type's map; anything else must be an integer
  // tag.
  if (NextValue() == vaIdent) {
    ShortName ident;
    ReadIdent(ident);
    int32_t value = 0;
    if (!type.IdentMap ||
        !ident.Lookup(0, ident.size, [&](auto name) { return type.IdentMap->IdentToInt(name, &value); }))
      ThrowRead(Msg::InvalidPropertyValue);
    return value;
  }
  return ReadInteger();
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop) {
  const TTypeInfo& type = *prop.Type;
  // Class properties need no setter, because their values are only consumed below, never set.
  if (!prop.HasSetter() && type.Kind != TTypeKind::Class) ThrowRead(Msg::PropertyReadOnly);
  const auto memberIndex = [&type](const ShortName& name) {
    return name.Lookup(0, name.size, [&type](auto member) { return type.IndexOfName(member); });
  };
  switch (type.Kind) {
    case TTypeKind::Integer: prop.SetOrd(*instance, ReadIntegerOfType(type)); return;
    case TTypeKind::Char: {
      const QString s = ReadString();
      // A character must be exactly one UTF-16 unit.
      if (s.size() != 1) ThrowRead(Msg::InvalidPropertyValue);
      prop.SetOrd(*instance, s[0].unicode());
      return;
    }
    case TTypeKind::Enumeration: {
      ShortName ident;
      ReadIdent(ident);
      const int index = memberIndex(ident);
      if (index < 0) ThrowRead(Msg::InvalidPropertyValue);
      prop.SetOrd(*instance, index);
      return;
    }
    case TTypeKind::Set: {
      CheckValue(vaSet);
      int64_t bits = 0;
      ShortName member;
      for (ReadShortName(member); member.size > 0; ReadShortName(member)) {
        const int index = memberIndex(member);
        // Indexes above 31 do not fit the set's bits. The rest of the set is consumed first, so
        // the reader stays aligned.
        if (index < 0 || index > 31) {
          SkipSetBody();
          ThrowRead(Msg::InvalidPropertyValue);
        }
        bits |= int64_t(1) << index;
      }
      prop.SetOrd(*instance, bits);
      return;
    }
    case TTypeKind::Float: prop.SetFloat(*instance, ReadFloat()); return;
    case TTypeKind::String: prop.SetStr(*instance, ReadString()); return;
    case TTypeKind::Class:
      switch (NextValue()) {
        // vaCollection is skipped whole, and the identifier read above is discarded.
        case vaNil: ReadValue(); return;          // no object: nested objects stay as they are
        case vaIdent: ReadIdent(); return;        // component references: card objects hold none
        case vaCollection: SkipValue(); return;
        default: ThrowRead(Msg::InvalidPropertyValue);
      }
    case TTypeKind::Method: {
      const QString method = ReadIdent();
      // An unresolved method name counts as an error unless OnFindMethod clears the flag.
      bool error = true;
      if (OnFindMethod) OnFindMethod(*this, method, &error);
      if (error) ThrowRead(Msg::InvalidPropertyValue);
      return;
    }
  }
}

void TReader::DefineProperty(const QString& name, const ReadProc& read, const WriteProc&, bool) {
  // Only the first definition whose name matches, ignoring case, reads the value.
  if (propertyConsumed_ || name.compare(propName_, Qt::CaseInsensitive) != 0) return;
  read(*this);
  propertyConsumed_ = true;
}

void TReader::DefineBinaryProperty(const QString& name, const BinaryReadProc& read, const BinaryWriteProc&, bool) {
  if (propertyConsumed_ || name.compare(propName_, Qt::CaseInsensitive) != 0) return;
  // ReadBinary checks the vaBinary tag and length, then hands the bytes to the object's reader.
  propertyConsumed_ = true;
  read(ReadBinary());
}
