#pragma once
// Names found without regard to letter case in constant time and without making
// a lower-case copy of the name asked for. Reading a large card looks up property,
// class, member and component names hundreds of thousands of times.
#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

namespace name_table_internal {
inline char16_t FoldChar(char16_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
  return char16_t(QChar::toLower(char32_t(c)));
}
inline char16_t CharAt(QStringView s, qsizetype i) { return s[i].unicode(); }
inline char16_t CharAt(QLatin1String s, qsizetype i) { return char16_t(uchar(s.data()[i])); }

template <class View>
uint32_t Hash(View name) {
  uint32_t h = 2166136261u;  // FNV-1a over the folded characters
  for (qsizetype i = 0; i < name.size(); ++i) h = (h ^ FoldChar(CharAt(name, i))) * 16777619u;
  return h;
}

template <class View>
QString Folded(View name) {
  QString key(name.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < name.size(); ++i) key[i] = QChar(FoldChar(CharAt(name, i)));
  return key;
}

// key is already folded.
template <class View>
bool SameName(const QString& key, View name) {
  if (key.size() != name.size()) return false;
  const QChar* k = key.constData();
  for (qsizetype i = 0; i < name.size(); ++i)
    if (k[i].unicode() != FoldChar(CharAt(name, i))) return false;
  return true;
}
}  // namespace name_table_internal

// A map from names (compared without regard to case) to values. Lookups take a
// QStringView or, for names known to be plain ASCII, a QLatin1String.
template <class V>
class TNameTable {
 public:
  // Adds the name, or gives an existing entry of that name the new value.
  void Insert(const QString& name, V value) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const uint32_t h = name_table_internal::Hash(QStringView(name));
    size_t i = h & Mask();
    for (; slots_[i].used; i = (i + 1) & Mask())
      if (slots_[i].hash == h && name_table_internal::SameName(slots_[i].key, QStringView(name))) {
        slots_[i].value = std::move(value);
        return;
      }
    slots_[i] = Slot{name_table_internal::Folded(QStringView(name)), std::move(value), h, true};
    ++count_;
  }

  const V* Find(QStringView name) const { return FindIn(name); }
  const V* Find(QLatin1String name) const { return FindIn(name); }
  V Value(QStringView name, V fallback = V()) const {
    const V* v = Find(name);
    return v ? *v : fallback;
  }

  void Remove(QStringView name) {
    if (slots_.empty()) return;
    const uint32_t h = name_table_internal::Hash(name);
    size_t i = h & Mask();
    while (slots_[i].used && !(slots_[i].hash == h && name_table_internal::SameName(slots_[i].key, name)))
      i = (i + 1) & Mask();
    if (!slots_[i].used) return;
    // Linear probing: move later entries of the run back so no lookup stops early.
    size_t hole = i;
    for (size_t j = (i + 1) & Mask(); slots_[j].used; j = (j + 1) & Mask()) {
      const size_t home = slots_[j].hash & Mask();
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      slots_[hole] = std::move(slots_[j]);
      hole = j;
    }
    slots_[hole] = Slot();
    --count_;
  }

  size_t Size() const { return count_; }

 private:
  struct Slot {
    QString key;  // the name folded to lower case
    V value{};
    uint32_t hash = 0;
    bool used = false;
  };

  size_t Mask() const { return slots_.size() - 1; }

  template <class View>
  const V* FindIn(View name) const {
    if (count_ == 0) return nullptr;
    const uint32_t h = name_table_internal::Hash(name);
    for (size_t i = h & Mask(); slots_[i].used; i = (i + 1) & Mask())
      if (slots_[i].hash == h && name_table_internal::SameName(slots_[i].key, name)) return &slots_[i].value;
    return nullptr;
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 8 : old.size() * 2);
    for (Slot& s : old) {
      if (!s.used) continue;
      size_t i = s.hash & Mask();
      while (slots_[i].used) i = (i + 1) & Mask();
      slots_[i] = std::move(s);
    }
  }

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t count_ = 0;
};
