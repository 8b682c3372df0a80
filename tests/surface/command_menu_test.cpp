// Menus built from commands: what the user sees and what the items run.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>

#include "menu_commands.h"
#include "surface/command_menu.h"

TEST(CommandMenu, ShowsCaptionsStatesAndSubmenusAndRunsTheHandlers) {
  QStringList ran;
  bool on = true, allowed = false;
  TCommandList list;
  list.Add("Plain", "Smith & Sons\tvalue", [&] { ran << "plain"; });
  list.AddSeparator();
  list.Add("Check", "Check", [&] { ran << "check"; }).CheckedWhen([&] { return on; });
  list.Add("Guarded", "Guarded", [&] { ran << "guarded"; }).EnabledWhen([&] { return allowed; });
  TMenuCommand& sub = list.AddSubmenu("Sub", "Sub");
  sub.Submenu.Add("Inner", "Inner", [&] { ran << "inner"; });
  list.Insert(0, TMenuCommand());  // a separator in front

  std::unique_ptr<QMenu> menu(BuildCommandMenu(list, nullptr));
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 6);
  EXPECT_EQ(Captions(menu.get()), QStringList({"-", "Smith && Sons\tvalue", "-", "Check", "Guarded", "Sub"}));
  EXPECT_FALSE(actions[1]->isCheckable());
  EXPECT_TRUE(actions[3]->isCheckable());
  EXPECT_TRUE(actions[3]->isChecked());
  EXPECT_FALSE(actions[4]->isEnabled());
  ASSERT_NE(actions[5]->menu(), nullptr);
  EXPECT_EQ(Captions(actions[5]->menu()), QStringList{"Inner"});
  // An ampersand is shown as it stands, not taken for a mnemonic.
  EXPECT_EQ(actions[1]->iconText(), "Smith & Sons\tvalue");

  actions[1]->trigger();
  actions[3]->trigger();
  actions[5]->menu()->actions()[0]->trigger();
  EXPECT_EQ(ran, QStringList({"plain", "check", "inner"}));

  // States are read when a menu is made: a later one shows them as they are then.
  on = false;
  allowed = true;
  std::unique_ptr<QMenu> again(BuildCommandMenu(list, nullptr));
  EXPECT_FALSE(again->actions()[3]->isChecked());
  EXPECT_TRUE(again->actions()[4]->isEnabled());

  // Items are found by identity, in submenus too, and removed with theirs.
  ASSERT_NE(list.Find("Inner"), nullptr);
  EXPECT_TRUE(list.Remove("Sub"));
  EXPECT_EQ(list.Find("Inner"), nullptr);
  EXPECT_FALSE(list.Remove("Sub"));
  EXPECT_EQ(list.Find(""), nullptr) << "separators have no identity";
}
