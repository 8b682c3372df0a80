#pragma once
// A main window started as the program starts it, in a fresh program folder, with
// scripted answers to its questions, and the mouse moves a user makes on it.
#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/main_window.h"
#include "platform/application_folder.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "settings_fixture.h"

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir home(ApplicationFolder());
    home.removeRecursively();
    QDir().mkpath(home.path());
  }

  std::unique_ptr<TMainScreen> Start(const QString& startFile = QString()) {
    auto w = std::make_unique<TMainScreen>(startFile);
    w->show();
    w->FormActivate();  // the first activation, as the window system would send it
    ui.messages.clear();
    ui.messageFlags.clear();
    return w;
  }

  // An object dragged on the card with the given tool.
  static void Drag(TMainScreen& w, TLPanelState tool, QPoint from, QPoint to) {
    QTest::mouseClick(w.ToolButton(tool), Qt::LeftButton);
    QWidget* panel = w.BusinessCardPanel();
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(panel, to);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, to);
  }

  // Opens a menu of the menu bar with the mouse; null when there is no such menu.
  static QMenu* OpenMenu(TMainScreen& w, const QString& menuCaption) {
    QMenuBar* bar = w.menuBar();
    for (QAction* top : bar->actions()) {
      if (top->text() != menuCaption || !top->menu()) continue;
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
      return top->menu()->isVisible() ? top->menu() : nullptr;
    }
    return nullptr;
  }

  // Clicks an item of a menu of the menu bar; false when the item is not there or
  // cannot be clicked.
  static bool ChooseMenu(TMainScreen& w, const QString& menuCaption, const QString& itemCaption) {
    QMenu* menu = OpenMenu(w, menuCaption);
    if (!menu) return false;
    for (QAction* item : menu->actions()) {
      if (item->text() != itemCaption) continue;
      if (!item->isEnabled()) break;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      return true;
    }
    menu->close();
    return false;
  }

  QString Saved(const QString& name) const { return QDir(ApplicationPath("saved")).filePath(name); }

  ScriptedUi ui;
};
