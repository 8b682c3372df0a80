#pragma once
// "Load Image File ": the clip-art browser. A folder tree and the list of the picture
// files of the chosen folder, a live preview in a scroll box with the "Stretch" and
// "AutoSize" options, and Ok, Cancel and Help. It starts in the folder it showed last in
// this run (at first the program's "clipart" folder) and never changes the process's
// current folder.
#include <QDialog>
#include <QWidget>
#include <memory>

#include "platform/picture.h"
#include "platform/smart_image.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

// Paints a picture stretched to its whole area, or at its natural size from the top left.
class TPicturePreview : public QWidget {
 public:
  explicit TPicturePreview(QWidget* parent);
  TPicture* Picture() const { return picture_.get(); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
};

class TGImageBrowser : public QDialog {
  Q_OBJECT

 public:
  static const char* const kMask;  // the patterns of the file list
  static constexpr int kHelpContext = 40003;

  explicit TGImageBrowser(QWidget* parent);
  ~TGImageBrowser() override;
  // Forgets the folder shown last, as a new run of the program would (tests).
  static void ForgetLastFolder();

  // The check boxes, set as a click would (each clears the other when checked).
  void SetStretch(bool on);
  void SetAutoSize(bool on);
  bool StretchChecked() const;
  bool AutoSizeChecked() const;

  // Shows a folder (and lists its files).
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }
  // Full path of the selected file; empty when none is selected.
  QString FileName() const;
  // Selects a file of the listed folder by name; false when it is not listed.
  bool SelectFile(const QString& name);
  TPicture* PreviewPicture() const { return preview_->Picture(); }
  // The reason the selected file shows no picture (empty when it does).
  QString PreviewError() const;

  QTreeWidget* FolderTree() const { return tree_; }
  QListWidget* FileList() const { return files_; }
  QCheckBox* StretchBox() const { return stretchBox_; }
  QCheckBox* AutoSizeBox() const { return autoSizeBox_; }
  QScrollArea* ScrollBox() const { return scroll_; }
  TPicturePreview* Preview() const { return preview_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* HelpButton() const { return help_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FileListChange();
  void StretchClick();
  void AutoSizeClick();
  void FitPreview();
  void FillFolder(QTreeWidgetItem* item);
  QTreeWidgetItem* FolderItem(const QString& folder);
  void ShowError(const QString& text);

  QString folder_;
  QTreeWidget* tree_ = nullptr;
  QListWidget* files_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TPicturePreview* preview_ = nullptr;
  QLabel* status_ = nullptr;
  QCheckBox* stretchBox_ = nullptr;
  QCheckBox* autoSizeBox_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  TSmartImage smartImage_;
  bool filling_ = false;
};
