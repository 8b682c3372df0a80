#pragma once
// Every modal question and platform dialog goes through this seam: the program
// installs the Qt one; tests install a scripted one that answers in order and
// records what was asked.
#include <QString>
#include <functional>

#include "platform/color.h"

class QDialog;
class QWidget;
class TFont;

// Message box flags and answers, as the program's messages are written.
namespace MessageBoxFlags {
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
}  // namespace MessageBoxFlags

struct FileDialogOptions {
  QString title;
  QString folder;          // initial folder
  QString fileName;        // initial file name
  QString filter;          // "QLT File|*.QLT" style: description|patterns pairs
  QString defaultExtension;
  bool mustExist = false;        // open: path and file must exist
  bool confirmOverwrite = false;  // save: ask before replacing
};

class Ui {
 public:
  virtual ~Ui() = default;

  // Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(QWidget* parent, const QString& text, const QString& title, unsigned flags) = 0;
  // A question whose confirming button names what it does ("Delete") beside
  // Cancel; true when confirmed. Without its own box, the Yes/No message box.
  virtual bool Confirm(QWidget* parent, const QString& text, const QString& title, const QString& action) {
    (void)action;
    return MessageBox(parent, text, title, MessageBoxFlags::MB_YESNO | MessageBoxFlags::MB_ICONQUESTION) ==
           MessageBoxFlags::IDYES;
  }
  // Empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const FileDialogOptions& options) = 0;
  virtual QString SaveFileName(QWidget* parent, const FileDialogOptions& options) = 0;
  // Edits the font in place; false when cancelled.
  virtual bool ChooseFont(QWidget* parent, TFont& font, bool trueTypeOnly) = 0;
  virtual bool ChooseColor(QWidget* parent, TColor& color) = 0;
  // Runs one of the program's own dialogs modally; returns QDialog::Accepted or Rejected.
  virtual int Exec(QDialog& dialog) = 0;
  virtual void Beep() = 0;

  static Ui& Get();
  // Installs a Ui (not owned); null returns to the Qt one.
  static void Install(Ui* ui);

  // The font dialog the Qt Ui shows: it edits the font in place and returns false
  // when cancelled. The program installs its own, which also offers the colour,
  // underline and strike-out; until then (and after null) Qt's font dialog serves.
  using FontDialog = std::function<bool(QWidget* parent, TFont& font, bool trueTypeOnly)>;
  static void InstallFontDialog(FontDialog dialog);
};

// The real dialogs, on Qt.
class QtUi : public Ui {
 public:
  int MessageBox(QWidget* parent, const QString& text, const QString& title, unsigned flags) override;
  bool Confirm(QWidget* parent, const QString& text, const QString& title, const QString& action) override;
  QString OpenFileName(QWidget* parent, const FileDialogOptions& options) override;
  QString SaveFileName(QWidget* parent, const FileDialogOptions& options) override;
  bool ChooseFont(QWidget* parent, TFont& font, bool trueTypeOnly) override;
  bool ChooseColor(QWidget* parent, TColor& color) override;
  int Exec(QDialog& dialog) override;
  void Beep() override;
};
