#pragma once
// Background art: the dialog that picks a bitmap (.BMP) or metafile (.WMF) from a
// folder with a preview, and the command that puts the chosen picture behind the card.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TGBasePanel;

class TLoadBackGround : public QDialog {
  Q_OBJECT

 public:
  // The result of "None", beside QDialog::Accepted and QDialog::Rejected.
  static constexpr int kNoneResult = 99;
  static constexpr int kHelpContext = 2101;
  // The preview frame's inside; larger pictures are cut off at its edges.
  static constexpr int kFrameWidth = 336;
  static constexpr int kFrameHeight = 192;

  explicit TLoadBackGround(QWidget* parent = nullptr);

  // Lists the .BMP and .WMF files of the folder, with nothing selected.
  void SetDirectory(const QString& folder);
  QString Directory() const { return folder_; }
  // Shows the file's folder and selects the file (which loads the preview).
  // False, with the folder still shown, when the folder does not list the file.
  bool SetFileName(const QString& path);
  // Full path of the selected file; empty when none is selected.
  QString FileName() const;

  // "Browse…": copies a picture from anywhere into the program's art folder and
  // selects the copy.
  void BrowseClicked();

  QListWidget* FileList() const { return fileList_; }
  QLabel* EmptyFolderNote() const { return emptyNote_; }
  QLabel* Preview() const { return image_; }
  QFrame* PreviewFrame() const { return frame_; }

 private:
  void FileListChanged();
  void OkClicked();

  QString folder_;
  QListWidget* fileList_ = nullptr;
  QFrame* frame_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* emptyNote_ = nullptr;  // in the frame while the folder lists no picture
  QString browseFolder_;         // where Browse looked last
  // The selected file could not be loaded, so there is nothing to accept.
  bool loadFailed_ = false;
};

// The "Set or Change Background Art" command. Opens the dialog on the program's "bg"
// folder, or on the card's current picture (or its namesake in "bg" when the
// picture has gone from where it was). On Ok, backgroundArtFile becomes the chosen
// file and the panel shows it; on None, both are cleared. Returns true on Ok and
// None (the card counts as changed even when it had no art), false on Cancel.
bool ChooseBackgroundArt(QWidget* parent, TGBasePanel& panel, QString& backgroundArtFile);

// Copies a picture into the art folder and returns the copy's path: the picture
// itself when it lies there already, the file there when it has the same bytes,
// else a copy under the first free name ("sea (2).bmp" beside "sea.bmp").
// Raises EFilerError when it cannot be read or written.
QString CopyIntoArtFolder(const QString& picture);
