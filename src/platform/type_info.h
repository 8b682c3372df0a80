#pragma once
// Run-time type descriptions of published properties: the kind of value, the
// member names of enumerations and sets, and the identifier maps of colours and cursors.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/name_table.h"

enum class TTypeKind { Integer, Char, Enumeration, Float, String, Set, Class, Method };

// Integer values that are written by name (colours, cursors, font character sets).
class TIdentMap {
 public:
  TIdentMap(std::initializer_list<std::pair<int32_t, const char*>> entries);
  bool IntToIdent(int32_t value, QString* ident) const;
  // Without regard to case.
  bool IdentToInt(QStringView ident, int32_t* value) const;
  bool IdentToInt(QLatin1String ident, int32_t* value) const;  // a plain ASCII name
  const std::vector<std::pair<int32_t, QString>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<int32_t, QString>> entries_;
  TNameTable<int32_t> byName_;
};

struct TTypeInfo {
  QString Name;
  TTypeKind Kind = TTypeKind::Integer;
  QStringList Names;                  // members of an enumeration, or of a set's element type
  const TIdentMap* IdentMap = nullptr;

  // Member ordinal by name without regard to case; -1 when not a member.
  int IndexOfName(QStringView name) const;
  int IndexOfName(QLatin1String name) const;  // a plain ASCII name

  // The members by name, filled by MakeEnumType; a type whose Names are set by
  // hand is searched member by member.
  TNameTable<int> NameIndex;
};

// A new enumeration type (also used for the element type of a set).
TTypeInfo MakeEnumType(const char* name, std::initializer_list<const char*> members);
TTypeInfo MakeSetType(const char* name, std::initializer_list<const char*> members);

// The standard types of the card classes.
namespace Types {
const TTypeInfo& Integer();
const TTypeInfo& String();
const TTypeInfo& Float();
const TTypeInfo& Boolean();
const TTypeInfo& Color();
const TTypeInfo& Cursor();
const TTypeInfo& FontCharset();
const TTypeInfo& FontStyles();
const TTypeInfo& FontPitch();
const TTypeInfo& PenStyle();
const TTypeInfo& PenMode();
const TTypeInfo& BrushStyle();
const TTypeInfo& Alignment();
const TTypeInfo& BorderStyle();
const TTypeInfo& Object(const char* className);
}  // namespace Types

const TIdentMap& ColorIdents();
const TIdentMap& CursorIdents();
