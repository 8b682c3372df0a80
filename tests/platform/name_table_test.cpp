// The name table against a plain map of lower-case names: long runs of inserts,
// replacements and removals (which move entries of a probe run back) must leave
// every name findable in any letter case, and nothing else.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>

#include "platform/component.h"
#include "platform/exceptions.h"
#include "platform/name_table.h"

namespace {

TEST(NameTable, AgreesWithAMapOverInsertsReplacementsAndRemovals) {
  auto nameOf = [](int n) { return QStringLiteral("Prop%1Name").arg(n); };
  // Small sets of names keep the table near its fullest, where removals meet
  // long probe runs and runs that wrap around the end of the slots.
  for (const int names : {5, 12, 30, 70, 300}) {
    TNameTable<int> table;
    std::map<QString, int> expected;  // lower-case name -> value
    QRandomGenerator random{quint32(names)};
    for (int step = 0; step < 6000; ++step) {
      const int n = int(random.bounded(names));
      const QString name = nameOf(n);
      const QString spelled = n % 2 ? name.toUpper() : name;
      if (random.bounded(3) == 0) {
        table.Remove(spelled);
        expected.erase(name.toLower());
      } else {
        table.Insert(spelled, step);
        expected[name.toLower()] = step;
      }
      ASSERT_EQ(table.Size(), expected.size()) << names << " names, step " << step;
      if (names > 30 && step % 97 != 0) continue;
      for (int k = 0; k < names; ++k) {
        const QString lower = nameOf(k).toLower();
        const auto it = expected.find(lower);
        const int* viaView = table.Find(QStringView(lower));
        const QByteArray upper = nameOf(k).toUpper().toLatin1();
        const int* viaLatin1 = table.Find(QLatin1String(upper.constData(), upper.size()));
        if (it == expected.end()) {
          ASSERT_EQ(viaView, nullptr) << names << " names, step " << step << ": " << lower.toStdString();
          ASSERT_EQ(viaLatin1, nullptr);
        } else {
          ASSERT_NE(viaView, nullptr) << names << " names, step " << step << ": " << lower.toStdString();
          ASSERT_NE(viaLatin1, nullptr);
          ASSERT_EQ(*viaView, it->second);
          ASSERT_EQ(*viaLatin1, it->second);
        }
      }
    }
  }
}

TEST(NameTable, LettersBeyondAsciiFoldAndOtherNamesStayApart) {
  TNameTable<int> table;
  table.Insert(QStringLiteral("Größe"), 1);
  table.Insert(QStringLiteral("Left"), 2);
  EXPECT_EQ(table.Value(QStringLiteral("GRÖßE"), 0), 1);
  const int* latin1 = table.Find(QLatin1String("GR\xd6\xdf" "E"));
  ASSERT_NE(latin1, nullptr);
  EXPECT_EQ(*latin1, 1);
  EXPECT_EQ(table.Value(QStringLiteral("LEFT"), 0), 2);
  for (const char* other : {"Lef", "Lefts", "Loft", "", "Gro"})
    EXPECT_EQ(table.Find(QLatin1String(other)), nullptr) << other;
}

TEST(NameTable, ComponentsAreFoundByAnySpellingUntilRenamedOrGone) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName(QStringLiteral("Special1"));
  b->SetName(QStringLiteral("Special2"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("SPECIAL1")), a);
  a->SetName(QStringLiteral("Component7"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("special1")), nullptr);
  EXPECT_EQ(owner.FindComponent(QStringLiteral("component7")), a);
  EXPECT_THROW(b->SetName(QStringLiteral("COMPONENT7")), EComponentError);
  delete a;
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Component7")), nullptr);
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Special2")), b);
}

}  // namespace
