/*
 * Qt implementation of the Ui seam, plus the switch that decides which Ui callers get. Ui::Get
 * hands out an installed Ui when there is one and otherwise a single QtUi built on first use, so
 * every modal question in the program goes through one object. The message box maps the flag
 * nibbles to an icon and a button set and maps the clicked button back to an ID code. The file
 * dialogs turn the program's "description|patterns" filters into Qt's form and add the default
 * extension. The font dialog either runs the installed hook or converts the TFont to a QFont and
 * back.
 */
#include "platform/ui.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/font.h"

using namespace MessageBoxFlags;

namespace {
// Not owned; null means Ui::Get falls back to the built-in QtUi.
Ui* g_installed = nullptr;
// A function-local static, so the hook exists on first use whatever the order of static
// initialisation. It stays empty until InstallFontDialog is called and becomes empty again when a
// null function is installed; an empty std::function tests false in ChooseFont.
Ui::FontDialog& InstalledFontDialog() {
  static Ui::FontDialog dialog;
  return dialog;
}

// "QLT File|*.QLT" -> "QLT File (*.QLT)"
QString QtFilter(const QString& filter) {
  // Example: "QLT File|*.QLT;*.TXT" splits into two parts and gives "QLT File (*.QLT *.TXT)";
  // further pairs are joined with ";;". A trailing description without patterns is dropped because
  // a pair needs i + 1 in range, and an empty filter gives an empty string.
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
  return out.join(QStringLiteral(";;"));
}

// A message box at least as wide as its title, which window managers cut off
// rather than widen the box for: the title's width in a bold face plus room for
// the title bar's icon and buttons.
void FitTitle(QMessageBox& box) {
  // The spacer can only be added to a grid; with any other layout the box keeps its own width.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont bold = box.font();
  bold.setBold(true);
  // Example: a title 200 pixels wide in bold gives a spacer 350 pixels wide.
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 150;
  // The spacer goes in a new row spanning every column, with zero fixed height, so it widens the
  // box without making it taller.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

QString WithDefaultExtension(const QString& path, const QString& ext) {
  // The extension is added only when the chosen name has none: "card" with "QLT" becomes
  // "card.QLT", "card.txt" stays as it is. An empty path from a cancelled dialog stays empty.
  if (path.isEmpty() || ext.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QLatin1Char('.') + ext;
}
}  // namespace

Ui& Ui::Get() {
  static QtUi qtUi;
  // An installed Ui always wins over the built-in one.
  return g_installed ? *g_installed : qtUi;
}

// The caller keeps the Ui alive for as long as it stays installed.
void Ui::Install(Ui* ui) { g_installed = ui; }

void Ui::InstallFontDialog(FontDialog dialog) { InstalledFontDialog() = std::move(dialog); }

int QtUi::MessageBox(QWidget* parent, const QString& text, const QString& title, unsigned flags) {
  QMessageBox box(parent);
  box.setText(text);
  box.setWindowTitle(title);
  // The high nibble picks the icon and the low nibble the buttons: MB_YESNO | MB_ICONQUESTION is
  // 0x24, which gives the question icon with Yes and No. An unknown icon nibble shows no icon; an
  // unknown button nibble, like MB_OK, shows OK alone.
  switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (flags & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  FitTitle(box);
  // Ok, and any result not listed here, comes back as IDOK.
  switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

bool QtUi::Confirm(QWidget* parent, const QString& text, const QString& title, const QString& action) {
  QMessageBox box(parent);
  box.setText(text);
  box.setWindowTitle(title);
  box.setIcon(QMessageBox::Question);
  // The confirming button carries the caller's wording instead of a Yes button.
  QPushButton* confirm = box.addButton(action, QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);  // Enter alone does not destroy anything
  box.setEscapeButton(cancel);
  FitTitle(box);
  box.exec();
  // True only when the action button itself was clicked; Cancel, Escape or closing the window
  // gives false.
  return box.clickedButton() == confirm;
}

QString QtUi::OpenFileName(QWidget* parent, const FileDialogOptions& o) {
  QFileDialog dialog(parent, o.title, o.folder, QtFilter(o.filter));
  // mustExist limits the choice to a file that already exists; otherwise any name can be typed.
  dialog.setFileMode(o.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(o.defaultExtension);
  if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
  // A cancelled dialog, or one with nothing selected, returns an empty string, as the Ui contract
  // requires.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return WithDefaultExtension(dialog.selectedFiles().first(), o.defaultExtension);
}

QString QtUi::SaveFileName(QWidget* parent, const FileDialogOptions& o) {
  QFileDialog dialog(parent, o.title, o.folder, QtFilter(o.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(o.defaultExtension);
  // Qt asks before replacing unless DontConfirmOverwrite is set, so the option is the inverse of
  // confirmOverwrite.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.confirmOverwrite);
  if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return WithDefaultExtension(dialog.selectedFiles().first(), o.defaultExtension);
}

bool QtUi::ChooseFont(QWidget* parent, TFont& font, bool trueTypeOnly) {
  // When a hook is installed it handles the whole request, including the return value.
  if (const FontDialog& installed = InstalledFontDialog()) return installed(parent, font, trueTypeOnly);
  // Qt's dialog knows no colour: the font keeps its own.
  // The dialog lists the faces installed here; a face the card names but this
  // system lacks (Arial) starts on the face that stands in for it.
  QFont initial(font.Name());
  // setPointSize needs a positive size, so a size of zero or below starts the dialog at 1 point.
  initial.setPointSize(std::max(1, font.Size()));
  initial.setBold(font.HasStyle(fsBold));
  initial.setItalic(font.HasStyle(fsItalic));
  initial.setUnderline(font.HasStyle(fsUnderline));
  initial.setStrikeOut(font.HasStyle(fsStrikeOut));
  const QString standIn = QFontInfo(initial).family();
  initial.setFamily(standIn);
  QFontDialog dialog(initial, parent);
  if (trueTypeOnly) dialog.setOption(QFontDialog::ScalableFonts);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont f = dialog.selectedFont();
  if (f.family() != standIn) font.SetName(f.family());  // keeps "Arial" unless another face was chosen
  // pointSize is -1 for a font sized in pixels; the card's size is kept in that case.
  if (f.pointSize() > 0) font.SetSize(f.pointSize());
  // The style is rebuilt from the dialog's four flags and replaces the font's style as a whole.
  TFontStyles style = 0;
  if (f.bold()) style |= FontStyleBit(fsBold);
  if (f.italic()) style |= FontStyleBit(fsItalic);
  if (f.underline()) style |= FontStyleBit(fsUnderline);
  if (f.strikeOut()) style |= FontStyleBit(fsStrikeOut);
  font.SetStyle(style);
  return true;
}

bool QtUi::ChooseColor(QWidget* parent, TColor& color) {
  const QColor chosen = QColorDialog::getColor(ToQColor(color), parent);
  // A cancelled colour dialog returns an invalid colour; the caller's colour stays unchanged.
  if (!chosen.isValid()) return false;
  color = FromQColor(chosen);
  return true;
}

// Program dialogs run through the Ui as well, so an installed Ui can answer them instead of
// showing them.
int QtUi::Exec(QDialog& dialog) { return dialog.exec(); }

void QtUi::Beep() { QApplication::beep(); }
