#pragma once
// Driving the printing dialogs as a user does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

// Replaces what an edit holds by typing, one key per character.
inline void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Shows the dialog and waits until it is the active window, as a modal dialog is.
inline bool ShowActive(QDialog& d) {
  d.show();
  QCoreApplication::processEvents();
  d.activateWindow();
  return QTest::qWaitFor([&d] { return d.isActiveWindow(); });
}

template <class T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_TRUE(child) << name;
  return child;
}

inline void Click(QWidget& parent, const char* button) {
  if (auto* b = Child<QAbstractButton>(parent, button)) QTest::mouseClick(b, Qt::LeftButton);
}
