#pragma once
// A Ui for tests: answers from queues, in order, and records every question.
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/font.h"
#include "platform/ui.h"

class ScriptedUi : public Ui {
 public:
  ScriptedUi() { Ui::Install(this); }
  ~ScriptedUi() override { Ui::Install(nullptr); }

  std::deque<int> messageAnswers;                        // default: IDOK / IDYES
  std::deque<QString> fileAnswers;                       // default: cancelled
  // Each answer edits the offered font as the font dialog would: face, size, style
  // (underline and strike-out too) and colour.
  std::deque<std::function<bool(TFont&)>> fontAnswers;   // default: cancelled
  std::deque<std::function<bool(TColor&)>> colorAnswers; // default: cancelled
  std::deque<std::function<int(QDialog&)>> dialogAnswers; // default: Rejected

  QStringList messages;  // "title: text"
  std::vector<unsigned> messageFlags;  // the buttons and icon of each message, in order
  std::vector<FileDialogOptions> fileDialogs;
  struct FontRequest {
    QString face;
    int size;
    TColor color;
    TFontStyles style;
    bool trueTypeOnly;
  };
  std::vector<FontRequest> fontRequests;  // the font each font dialog started from
  QStringList dialogs;   // window titles of dialogs run
  int beeps = 0;

  int MessageBox(QWidget*, const QString& text, const QString& title, unsigned flags) override {
    messages << title + QStringLiteral(": ") + text;
    messageFlags.push_back(flags);
    if (!messageAnswers.empty()) {
      const int a = messageAnswers.front();
      messageAnswers.pop_front();
      return a;
    }
    const unsigned buttons = flags & 0x0F;
    return buttons == MessageBoxFlags::MB_YESNO || buttons == MessageBoxFlags::MB_YESNOCANCEL ? MessageBoxFlags::IDYES
                                                                                               : MessageBoxFlags::IDOK;
  }
  QString OpenFileName(QWidget*, const FileDialogOptions& o) override { return NextFile(o); }
  QString SaveFileName(QWidget*, const FileDialogOptions& o) override { return NextFile(o); }
  bool ChooseFont(QWidget*, TFont& font, bool trueTypeOnly) override {
    fontRequests.push_back({font.Name(), font.Size(), font.Color(), font.Style(), trueTypeOnly});
    return Next(fontAnswers, font);
  }
  bool ChooseColor(QWidget*, TColor& color) override { return Next(colorAnswers, color); }
  int Exec(QDialog& dialog) override {
    dialogs << dialog.windowTitle();
    if (dialogAnswers.empty()) return QDialog::Rejected;
    auto f = dialogAnswers.front();
    dialogAnswers.pop_front();
    return f(dialog);
  }
  void Beep() override { ++beeps; }

 private:
  QString NextFile(const FileDialogOptions& o) {
    fileDialogs.push_back(o);
    if (fileAnswers.empty()) return QString();
    QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
  }
  template <class Q, class V>
  static bool Next(Q& queue, V& value) {
    if (queue.empty()) return false;
    auto f = queue.front();
    queue.pop_front();
    return f(value);
  }
};
