/*
 * Builds the background-art dialog by hand with fixed geometry, and the command that uses it.
 * SetDirectory fills the list with the .bmp and .wmf names of a folder. A change of selection runs
 * FileListChanged, which loads the file through a TGraphic into the preview label and records any
 * failure in loadFailed_. OkClicked uses that record to refuse a selection that cannot be loaded.
 * Browse copies an outside picture into the "bg" folder through CopyIntoArtFolder and selects the
 * copy. ChooseBackgroundArt opens the dialog on the card's current picture when it can find one,
 * then applies Ok or None to the panel and to the caller's path.
 */
#include "app/background_art_dialog.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include "app/app_helpers.h"
#include "app/help_window.h"
#include "document/card_file.h"
#include "platform/application_folder.h"
#include "platform/exceptions.h"
#include "platform/graphic.h"
#include "platform/ui.h"
#include "surface/card_panel.h"

namespace {

// The width given to AddWhatsThis for every help text in this dialog.
constexpr int kWhatsThisWidth = 300;

bool IsMetafileName(const QString& name) { return name.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive); }

// The masks "*.BMP;*.WMF": names compare without regard to case, as on the
// platform the card files come from.
bool IsArtFileName(const QString& name) {
  return name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) || IsMetafileName(name);
}

// The name part of a stored path. Companion files written on Windows carry
// backslashes, which are not separators here.
QString BareFileName(const QString& path) {
  // Example: "C:\art\sea.bmp" gives cut 6 and returns "sea.bmp"; with neither separator, cut is -1
  // and the whole path is returned.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

// A file of the same name in the program's "bg" folder (the name compared without
// regard to case, an exact match first); empty when there is none.
QString NamesakeInArtFolder(const QString& path) {
  const QString name = BareFileName(path);
  // A path that ends in a separator has no name to look for.
  if (name.isEmpty()) return QString();
  const QDir folder(ApplicationPath(QStringLiteral("bg")));
  // The exact spelling is tried first; only then is the folder scanned, comparing names without
  // regard to case.
  if (QFileInfo(folder.filePath(name)).isFile()) return folder.absoluteFilePath(name);
  for (const QString& entry : folder.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.absoluteFilePath(entry);
  return QString();
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& at, const char* help) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  // Off, so a button that takes focus does not become the default; Ok is made the default below.
  button->setAutoDefault(false);
  AddWhatsThis(button, QString::fromLatin1(help), TLoadBackGround::kHelpContext, kWhatsThisWidth);
  return button;
}

}  // namespace

TLoadBackGround::TLoadBackGround(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("LoadBackGround"));
  setWindowTitle(QStringLiteral("Load  Business Card Background Art (BMP/WMF)"));
  setFixedSize(498, 286);

  fileList_ = new QListWidget(this);
  fileList_->setObjectName(QStringLiteral("FileListBox1"));
  fileList_->setGeometry(8, 8, 138, 230);
  fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
  AddWhatsThis(fileList_,
               QStringLiteral("The bitmaps (.BMP) and metafiles (.WMF) of the folder. Click a file to see it "
                              "in the frame."),
               kHelpContext, kWhatsThisWidth);
  // Also fires for selections made in code, such as those SetFileName makes; SetDirectory blocks
  // it while it refills the list.
  connect(fileList_, &QListWidget::itemSelectionChanged, this, &TLoadBackGround::FileListChanged);

  // The frame's inside clips the picture: Image1 takes the picture's own size, so a
  // larger picture shows only its top-left part.
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("ImageFrame"));
  frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame_->setLineWidth(1);
  const int border = frame_->frameWidth();
  // The frame grows by its border on each side, so its inside keeps exactly kFrameWidth by
  // kFrameHeight.
  frame_->setGeometry(154, 8, kFrameWidth + 2 * border, kFrameHeight + 2 * border);
  auto* inside = new QWidget(frame_);
  inside->setObjectName(QStringLiteral("ImageClip"));
  inside->setGeometry(border, border, kFrameWidth, kFrameHeight);
  image_ = new QLabel(inside);
  image_->setObjectName(QStringLiteral("Image1"));
  image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Zero-sized until a picture loads; FileListChanged resizes it to the picture.
  image_->setGeometry(0, 0, 0, 0);
  const QString previewHelp = QStringLiteral(
      "The selected picture at its own size. A picture larger than the frame is cut off here; on the card it "
      "is stretched to fill the whole card.");
  AddWhatsThis(frame_, previewHelp, kHelpContext, kWhatsThisWidth);
  // The same help is set on the frame, its inside and the label, so it answers wherever the user
  // asks in the frame.
  AddWhatsThis(inside, previewHelp, kHelpContext, kWhatsThisWidth);
  AddWhatsThis(image_, previewHelp, kHelpContext, kWhatsThisWidth);
  emptyNote_ = new QLabel(inside);
  emptyNote_->setObjectName(QStringLiteral("EmptyFolderNote"));
  emptyNote_->setGeometry(16, 16, kFrameWidth - 32, kFrameHeight - 32);
  emptyNote_->setAlignment(Qt::AlignCenter);
  emptyNote_->setWordWrap(true);
  emptyNote_->setTextFormat(Qt::PlainText);
  // Hidden until SetDirectory finds the list empty.
  emptyNote_->hide();

  // The buttons under the frame, flush with its right edge.
  const int y = 246, w = 64, h = 28, gap = 6;
  const int right = frame_->geometry().right() + 1;
  // The four buttons, their four gaps and the square What's This button end at the frame's right
  // edge: x = right − (4×64 + 4×6 + 28) = right − 308.
  int x = right - (4 * w + 4 * gap + h);
  QPushButton* ok = MakeButton(this, "OKButton", "Ok", QRect(x, y, w, h), "Puts the selected picture behind your card.");
  ok->setDefault(true);
  x += w + gap;
  QPushButton* cancel = MakeButton(this, "Cancelbutton", "Cancel", QRect(x, y, w, h),
                                   "Closes the window and leaves the card's background art as it was.");
  x += w + gap;
  QPushButton* none = MakeButton(this, "NoneButton", "None", QRect(x, y, w, h), "Removes the background art from your card.");
  x += w + gap;
  QPushButton* help = MakeButton(this, "Helpbutton", "Help", QRect(x, y, w, h), "Opens the help for this window.");
  x += w + gap;
  QAbstractButton* whatsThis = CreateWhatsThisButton(this);
  whatsThis->setGeometry(x, y, h, h);

  QPushButton* browse = MakeButton(this, "BrowseButton", "", QRect(8, y, 138, h),
                                   "Copies a picture from any folder into Quillet's art folder and selects it.");
  browse->setText(QStringLiteral("Browse\u2026"));  // an ellipsis, which Latin-1 has not

  connect(ok, &QPushButton::clicked, this, &TLoadBackGround::OkClicked);
  connect(browse, &QPushButton::clicked, this, &TLoadBackGround::BrowseClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape does the same
  // None closes with its own result code, which ChooseBackgroundArt tells apart from Accepted and
  // Rejected.
  connect(none, &QPushButton::clicked, this, [this] { done(kNoneResult); });
  connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpContext); });

  setTabOrder(fileList_, ok);
  setTabOrder(ok, cancel);
  setTabOrder(cancel, none);
  setTabOrder(none, help);
  setTabOrder(help, browse);
  fileList_->setFocus();
}

void TLoadBackGround::SetDirectory(const QString& folder) {
  folder_ = folder;
  // Signals are blocked while the list is rebuilt; FileListChanged is then called once by hand, so
  // the preview and loadFailed_ match the empty selection.
  const QSignalBlocker quiet(fileList_);
  fileList_->clear();
  // Sorted by name without regard to case; every file is listed, then filtered by suffix.
  QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names)
    if (IsArtFileName(name)) fileList_->addItem(name);
  fileList_->setCurrentRow(-1);
  FileListChanged();
  // An empty folder says where pictures go, and that Browse brings them there.
  emptyNote_->setText(QStringLiteral("There are no pictures in %1.\n\nPut .BMP or .WMF files there, or press "
                                     "\"Browse\u2026\" to add one from another folder.")
                          .arg(QDir::toNativeSeparators(folder)));
  // The note is shown only when no .bmp or .wmf name was listed.
  emptyNote_->setVisible(fileList_->count() == 0);
}

bool TLoadBackGround::SetFileName(const QString& path) {
  const QFileInfo file(path);
  SetDirectory(file.absolutePath());
  // Only a listed name can be found, so a file that the suffix filter left out returns false.
  const QList<QListWidgetItem*> found = fileList_->findItems(file.fileName(), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  fileList_->setCurrentItem(found.front());  // selects it, which loads the preview
  return true;
}

QString TLoadBackGround::FileName() const {
  const QList<QListWidgetItem*> selected = fileList_->selectedItems();
  if (selected.isEmpty()) return QString();
  // Joined to folder_, so the path always names a file in the folder listed last.
  return QDir(folder_).absoluteFilePath(selected.front()->text());
}

void TLoadBackGround::FileListChanged() {
  // Reset first, so an empty selection never leaves an earlier failure set.
  loadFailed_ = false;
  image_->clear();
  image_->resize(0, 0);
  const QString path = FileName();
  if (path.isEmpty()) return;
  try {
    const bool metafile = IsMetafileName(path);
    // The suffix alone chooses the graphic class.
    std::unique_ptr<TGraphic> graphic = CreateGraphic(metafile ? QStringLiteral("TMetafile") : QStringLiteral("TBitmap"));
    graphic->LoadFromFile(path);
    const QImage pixels = graphic->ToImage();
    // A bitmap whose header reads but whose pixels do not is as bad as no bitmap.
    // Metafiles show no pixels until a player is installed; they are kept anyway.
    if (pixels.isNull() && !metafile) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    if (!pixels.isNull()) image_->setPixmap(QPixmap::fromImage(pixels));
    // The label takes the graphic's reported size; a picture larger than the clip is cut off at
    // the clip's edges.
    image_->resize(graphic->Width(), graphic->Height());
  } catch (const Exception&) {
    // Blocks Ok until another selection loads. The preview is emptied again because its pixmap may
    // already have been set before the throw.
    loadFailed_ = true;
    image_->clear();
    image_->resize(0, 0);
    Ui::Get().MessageBox(this, QStringLiteral("Error loading file!"), QStringLiteral("Error"),
                         MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
  }
}

void TLoadBackGround::OkClicked() {
  // Nothing selected, or a file that could not be loaded: nothing to put on the card.
  if (FileName().isEmpty() || loadFailed_) {
    Ui::Get().Beep();
    return;
  }
  accept();
}

void TLoadBackGround::BrowseClicked() {
  FileDialogOptions o;
  o.title = QStringLiteral("Add Background Art");
  // Starts in the home folder, and afterwards in the folder of the last file chosen, even one
  // rejected below.
  o.folder = browseFolder_.isEmpty() ? QDir::homePath() : browseFolder_;
  o.filter = QStringLiteral("Background Art (BMP, WMF)|*.bmp;*.BMP;*.wmf;*.WMF");
  o.mustExist = true;
  const QString chosen = Ui::Get().OpenFileName(this, o);
  if (chosen.isEmpty()) return;
  browseFolder_ = QFileInfo(chosen).absolutePath();
  // The suffix is checked here as well, since the filter string given to the file dialog is not
  // relied on.
  if (!IsArtFileName(chosen)) {
    Ui::Get().MessageBox(this, QStringLiteral("Background art must be a .BMP or .WMF file."),
                         QStringLiteral("Information"), MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONINFORMATION);
    return;
  }
  QString copy;
  try {
    copy = CopyIntoArtFolder(chosen);
  } catch (const Exception& e) {
    Ui::Get().MessageBox(this, e.Message(), QStringLiteral("Error"), MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
    return;
  }
  // The copy lies in "bg"; SetFileName switches the list to that folder and selects the copy.
  SetFileName(copy);
  fileList_->setFocus();
}

QString CopyIntoArtFolder(const QString& picture) {
  const QFileInfo source(picture);
  const QString folder = ApplicationPath(QStringLiteral("bg"));
  // Creates the art folder if needed, so Browse works before any picture has been added.
  QDir().mkpath(folder);
  const QDir art(folder);
  // A picture that already lies in the art folder is used where it is, with no copy.
  if (source.absoluteDir() == art) return source.absoluteFilePath();

  QFile in(picture);
  if (!in.open(QIODevice::ReadOnly))
    throw EFilerError(QStringLiteral("Cannot open file \"%1\". %2").arg(picture, in.errorString()));
  const QByteArray bytes = in.readAll();
  const QString base = source.completeBaseName(), suffix = source.suffix();
  // Example: adding sea.bmp when "bg" holds a different sea.bmp and a different sea (2).bmp writes
  // sea (3).bmp; any candidate with identical bytes is returned instead.
  for (int n = 1;; ++n) {
    const QString name = n == 1 ? source.fileName() : QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(suffix);
    const QString target = art.absoluteFilePath(name);
    QFile existing(target);
    if (existing.exists()) {
      // The sizes are compared first, so only a file of the same size is read whole; a file that
      // cannot be opened counts as different.
      if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return target;  // the same picture was added before
      continue;
    }
    // A short write is raised as EWriteError inside WriteFileSafely's callback.
    WriteFileSafely(target, [&](QIODevice* file) {
      if (file->write(bytes) != bytes.size()) throw EWriteError(QString::fromLatin1(Msg::WriteError));
    });
    return target;
  }
}

bool ChooseBackgroundArt(QWidget* parent, TGBasePanel& panel, QString& backgroundArtFile) {
  TLoadBackGround dialog(parent);
  const QString artFolder = ApplicationPath(QStringLiteral("bg"));
  dialog.SetDirectory(artFolder);
  CenterOnMainWindow(dialog);
  if (!backgroundArtFile.isEmpty()) {
    // Tries the stored path, then a file of the same name in "bg". If neither is selected, the art
    // folder is listed again, because a failed SetFileName leaves the stored path's folder
    // showing.
    bool pointed = QFileInfo(backgroundArtFile).isFile() && dialog.SetFileName(backgroundArtFile);
    if (!pointed) {
      const QString namesake = NamesakeInArtFolder(backgroundArtFile);
      pointed = !namesake.isEmpty() && dialog.SetFileName(namesake);
    }
    if (!pointed) dialog.SetDirectory(artFolder);
  }

  const int result = Ui::Get().Exec(dialog);
  if (result == QDialog::Accepted) {
    // Read after Exec returns, while the dialog still exists and keeps its selection.
    backgroundArtFile = dialog.FileName();
    // The dialog has just loaded the file; should it fail now, the card shows
    // no art, as a card whose picture cannot be read does when it is opened.
    try {
      // A failure here leaves the card with no art, but the function still returns true and the
      // path stays as chosen.
      panel.LoadColorPicture(backgroundArtFile);
    } catch (const Exception&) {
      panel.ClearColorPicture();
    }
    panel.update();
    return true;
  }
  if (result == TLoadBackGround::kNoneResult) {
    // None clears both the path and the picture, even when the card had no art.
    backgroundArtFile.clear();
    panel.ClearColorPicture();
    panel.update();
    return true;
  }
  return false;
}
