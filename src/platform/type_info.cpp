/*
 * Builds runtime type descriptions: enumerations and sets from member-name lists, integer types
 * with identifier maps for colours, cursors and font charsets, and plain scalar and class types.
 * TIdentMap pairs values with names, searching by value with a linear scan and by name through its
 * byName_ index. Each Types:: accessor builds its description once in a function-local static and
 * returns a reference to it, so callers may keep the reference. IndexOfName uses NameIndex when it
 * has entries and otherwise a case-insensitive scan of Names.
 */
#include "platform/type_info.h"

#include <QHash>

namespace {
template <class View>
int IndexOf(const TTypeInfo& type, View name) {
  // A description built with Names but no NameIndex still resolves names, by the linear scan
  // below.
  if (type.NameIndex.Size() > 0) {
    const int* index = type.NameIndex.Find(name);
    return index ? *index : -1;
  }
  for (int i = 0; i < type.Names.size(); ++i)
    if (QStringView(type.Names[i]).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
}  // namespace

TIdentMap::TIdentMap(std::initializer_list<std::pair<int32_t, const char*>> entries) {
  // Reserved so the entry list is allocated once.
  entries_.reserve(entries.size());
  for (const auto& e : entries) {
    entries_.emplace_back(e.first, QString::fromLatin1(e.second));
    byName_.Insert(entries_.back().second, e.first);
  }
}

bool TIdentMap::IntToIdent(int32_t value, QString* ident) const {
  // Linear search; when two entries share a value, the name listed first is returned.
  for (const auto& e : entries_)
    if (e.first == value) {
      *ident = e.second;
      return true;
    }
  return false;
}

// *value is written only on success and left untouched otherwise.
bool TIdentMap::IdentToInt(QStringView ident, int32_t* value) const {
  const int32_t* found = byName_.Find(ident);
  if (found) *value = *found;
  return found != nullptr;
}

bool TIdentMap::IdentToInt(QLatin1String ident, int32_t* value) const {
  const int32_t* found = byName_.Find(ident);
  if (found) *value = *found;
  return found != nullptr;
}

int TTypeInfo::IndexOfName(QStringView name) const { return IndexOf(*this, name); }
int TTypeInfo::IndexOfName(QLatin1String name) const { return IndexOf(*this, name); }

TTypeInfo MakeEnumType(const char* name, std::initializer_list<const char*> members) {
  TTypeInfo t;
  t.Name = QString::fromLatin1(name);
  t.Kind = TTypeKind::Enumeration;
  for (const char* m : members) {
    const QString member = QString::fromLatin1(m);
    // A repeated member keeps the index of its first occurrence in NameIndex but is still appended
    // to Names, so positions follow the declaration order: {"a","b","a"} gives three Names and "a"
    // at 0.
    if (!t.NameIndex.Find(QStringView(member))) t.NameIndex.Insert(member, int(t.Names.size()));
    t.Names << member;
  }
  return t;
}

TTypeInfo MakeSetType(const char* name, std::initializer_list<const char*> members) {
  TTypeInfo t = MakeEnumType(name, members);
  // A set shares the member list of an enumeration and differs only in Kind.
  t.Kind = TTypeKind::Set;
  return t;
}

const TIdentMap& ColorIdents() {
  // Built on the first call; for a given value, the first entry listed supplies IntToIdent's name.
  static const TIdentMap map = {
      {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
      {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
      {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
      {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
      {int32_t(0x80000000), "clScrollBar"}, {int32_t(0x80000001), "clBackground"},
      {int32_t(0x80000002), "clActiveCaption"}, {int32_t(0x80000003), "clInactiveCaption"},
      {int32_t(0x80000004), "clMenu"}, {int32_t(0x80000005), "clWindow"},
      {int32_t(0x80000006), "clWindowFrame"}, {int32_t(0x80000007), "clMenuText"},
      {int32_t(0x80000008), "clWindowText"}, {int32_t(0x80000009), "clCaptionText"},
      {int32_t(0x8000000A), "clActiveBorder"}, {int32_t(0x8000000B), "clInactiveBorder"},
      {int32_t(0x8000000C), "clAppWorkSpace"}, {int32_t(0x8000000D), "clHighlight"},
      {int32_t(0x8000000E), "clHighlightText"}, {int32_t(0x8000000F), "clBtnFace"},
      {int32_t(0x80000010), "clBtnShadow"}, {int32_t(0x80000011), "clGrayText"},
      {int32_t(0x80000012), "clBtnText"}, {int32_t(0x80000013), "clInactiveCaptionText"},
      {int32_t(0x80000014), "clBtnHighlight"}, {int32_t(0x80000015), "cl3DDkShadow"},
      {int32_t(0x80000016), "cl3DLight"}, {int32_t(0x80000017), "clInfoText"},
      {int32_t(0x80000018), "clInfoBk"}, {0x1FFFFFFF, "clNone"},
  };
  return map;
}

const TIdentMap& CursorIdents() {
  // Cursor values are zero and negative numbers; a value not listed has no identifier, and
  // IntToIdent returns false.
  static const TIdentMap map = {
      {0, "crDefault"}, {-2, "crArrow"}, {-3, "crCross"}, {-4, "crIBeam"}, {-5, "crSize"},
      {-6, "crSizeNESW"}, {-7, "crSizeNS"}, {-8, "crSizeNWSE"}, {-9, "crSizeWE"},
      {-10, "crUpArrow"}, {-11, "crHourGlass"}, {-12, "crDrag"}, {-13, "crNoDrop"},
      {-14, "crHSplit"}, {-15, "crVSplit"}, {-16, "crMultiDrag"}, {-17, "crSQLWait"},
      {-18, "crNo"}, {-19, "crAppStart"}, {-20, "crHelp"},
  };
  return map;
}

namespace Types {
namespace {
// A scalar description with no member names; map, when given, supplies identifiers for integer
// values.
TTypeInfo Simple(const char* name, TTypeKind kind, const TIdentMap* map = nullptr) {
  TTypeInfo t;
  t.Name = QString::fromLatin1(name);
  t.Kind = kind;
  t.IdentMap = map;
  return t;
}
}  // namespace

const TTypeInfo& Integer() { static const TTypeInfo t = Simple("Integer", TTypeKind::Integer); return t; }
const TTypeInfo& String() { static const TTypeInfo t = Simple("string", TTypeKind::String); return t; }
const TTypeInfo& Float() { static const TTypeInfo t = Simple("Double", TTypeKind::Float); return t; }
// Boolean is an enumeration, so False is member 0 and True member 1.
const TTypeInfo& Boolean() { static const TTypeInfo t = MakeEnumType("Boolean", {"False", "True"}); return t; }
const TTypeInfo& Color() { static const TTypeInfo t = Simple("TColor", TTypeKind::Integer, &ColorIdents()); return t; }
const TTypeInfo& Cursor() { static const TTypeInfo t = Simple("TCursor", TTypeKind::Integer, &CursorIdents()); return t; }
const TTypeInfo& FontCharset() {
  static const TIdentMap map = {
      {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"},
      {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},
      {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"},
      {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
      {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
  };
  // The map is a static of this function built before t, so it outlives the type that points at
  // it.
  static const TTypeInfo t = Simple("TFontCharset", TTypeKind::Integer, &map);
  return t;
}
const TTypeInfo& FontStyles() {
  static const TTypeInfo t = MakeSetType("TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  return t;
}
const TTypeInfo& FontPitch() { static const TTypeInfo t = MakeEnumType("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}); return t; }
const TTypeInfo& PenStyle() {
  static const TTypeInfo t = MakeEnumType(
      "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
  return t;
}
const TTypeInfo& PenMode() {
  static const TTypeInfo t = MakeEnumType(
      "TPenMode", {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                   "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                   "pmNotMask", "pmXor", "pmNotXor"});
  return t;
}
const TTypeInfo& BrushStyle() {
  static const TTypeInfo t = MakeEnumType(
      "TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                      "bsCross", "bsDiagCross"});
  return t;
}
const TTypeInfo& Alignment() {
  static const TTypeInfo t = MakeEnumType("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return t;
}
const TTypeInfo& BorderStyle() { static const TTypeInfo t = MakeEnumType("TBorderStyle", {"bsNone", "bsSingle"}); return t; }

const TTypeInfo& Object(const char* className) {
  // One description per class name; kept for the life of the program.
  static QHash<QString, TTypeInfo*> cache;
  const QString name = QString::fromLatin1(className);
  auto it = cache.find(name);
  // Descriptions are heap-allocated and only pointers sit in the hash, so a returned reference
  // stays valid when later insertions rehash; a second call with the same name returns the same
  // object.
  if (it == cache.end()) it = cache.insert(name, new TTypeInfo(Simple(className, TTypeKind::Class)));
  return **it;
}
}  // namespace Types
