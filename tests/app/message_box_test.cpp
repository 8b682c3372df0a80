// The program's message boxes as Qt shows them: wide enough for their titles, and
// the Delete question with a button that says what it does.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "main_window_fixture.h"

namespace {

using namespace MessageBoxFlags;

// Hands the message box to answer once it is on screen.
void OnMessageBox(const std::function<void(QMessageBox&)>& answer) {
  QTimer::singleShot(0, [answer] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) answer(*box);
  });
}

QAbstractButton* ButtonNamed(QMessageBox& box, const QString& caption) {
  for (QAbstractButton* b : box.buttons())
    if (b->text().remove('&') == caption) return b;
  return nullptr;
}

TEST(MessageBoxTest, BoxesAreWideEnoughForTheirTitles) {
  QtUi qt;
  const QString titles[] = {"Information", "Save", "Quillet cannot find the card's background art"};
  for (const QString& title : titles) {
    SCOPED_TRACE(title.toStdString());
    int width = 0, needed = 0;
    OnMessageBox([&](QMessageBox& box) {
      QFont bold = box.font();
      bold.setBold(true);
      width = box.width();
      needed = QFontMetrics(bold).horizontalAdvance(title) + 100;  // and the title bar's buttons
      QTest::keyClick(&box, Qt::Key_Return);
    });
    qt.MessageBox(nullptr, "Ok?", title, MB_OK | MB_ICONINFORMATION);
    ASSERT_GT(needed, 100);
    EXPECT_GE(width, needed);
  }
}

// Answers the file dialogs from the script but shows Qt's own confirmation.
class RealConfirmUi : public ScriptedUi {
 public:
  bool Confirm(QWidget* parent, const QString& text, const QString& title, const QString& action) override {
    return QtUi().Confirm(parent, text, title, action);
  }
};

TEST_F(MainWindow, DeleteAsksWithADeleteButtonAndCancelAsTheSafeDefault) {
  auto w = Start();
  RealConfirmUi confirmUi;
  QDir().mkpath(ApplicationPath("saved"));
  WriteBytes(Saved("a.QLT"), QByteArray("\x01\x00", 2));
  struct Case {
    const char* answer;  // a key, or the button clicked
    bool deleted;
  };
  for (const Case& c : {Case{"Escape", false}, Case{"Return", false}, Case{"Delete", true}}) {
    SCOPED_TRACE(c.answer);
    QStringList buttons;
    QString asked, byDefault;
    confirmUi.fileAnswers.push_back(Saved("a.QLT"));
    OnMessageBox([&](QMessageBox& box) {
      for (QAbstractButton* b : box.buttons()) buttons << b->text().remove('&');
      asked = box.windowTitle() + ": " + box.text();
      if (box.defaultButton()) byDefault = box.defaultButton()->text().remove('&');
      const QString answer = c.answer;
      if (answer == "Escape") QTest::keyClick(&box, Qt::Key_Escape);
      else if (answer == "Return") QTest::keyClick(&box, Qt::Key_Return);
      else if (QAbstractButton* b = ButtonNamed(box, answer)) QTest::mouseClick(b, Qt::LeftButton);
    });
    w->Delete1Click();
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Cancel", "Delete"}));
    EXPECT_EQ(byDefault, "Cancel");
    EXPECT_EQ(asked, "CONFIRM: Delete " + Saved("a.QLT") + "?");
    EXPECT_EQ(QFile::exists(Saved("a.QLT")), !c.deleted);
  }
  Ui::Install(&ui);
}

}  // namespace
