/*
 * A modal dialog for choosing a picture file: a folder tree filled lazily, a file list filtered by
 * kMask, a preview inside a scroll area, and Stretch and AutoSize check boxes. SetFolder selects
 * the folder in the tree and refills the file list. A change of selection runs FileListChange,
 * which loads the file into the preview's picture and reports failures either in a message box or
 * in the status text. After Exec the caller reads FileName, PreviewPicture, StretchChecked and
 * AutoSizeChecked. The filling_ flag stops tree moves made by the code itself from calling
 * SetFolder again, and LastFolder carries the folder from one dialog to the next within a run.
 */
#include "objects/image_browser.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/application_folder.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/help_hooks.h"
#include "platform/picture_drawing.h"
#include "platform/ui.h"
#include "widgets/dialog_buttons.h"

namespace {

// Each tree item stores its absolute path under this role. Qt::UserRole + 1 marks items whose
// children have been listed.
constexpr int kPathRole = Qt::UserRole;

// The folder shown last in this run.
QString& LastFolder() {
  // One value for all browsers for the life of the process; ForgetLastFolder clears it.
  static QString folder;
  return folder;
}

QString StartFolder() {
  // The last folder is used while it still exists. Otherwise the application's clipart folder is
  // used, created if it is missing, and the home folder if it still isn't a folder.
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString clipart = ApplicationPath(QStringLiteral("clipart"));
  if (!QFileInfo(clipart).isDir()) QDir().mkpath(clipart);
  return QFileInfo(clipart).isDir() ? QFileInfo(clipart).absoluteFilePath() : QDir::homePath();
}

}  // namespace

// --- TPicturePreview --------------------------------------------------------------------

TPicturePreview::TPicturePreview(QWidget* parent) : QWidget(parent), picture_(std::make_unique<TPicture>()) {
  setObjectName(QStringLiteral("Image1"));
  // Each change to the preview's picture repaints the widget.
  picture_->OnChange = [this] { update(); };
}

void TPicturePreview::SetStretch(bool on) {
  if (stretch_ == on) return;
  stretch_ = on;
  update();
}

void TPicturePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(&painter);
  // When stretched, the picture fills the widget; otherwise it is drawn at its own size from the
  // top-left corner.
  const QRect area = stretch_ ? rect() : QRect(0, 0, picture_->Width(), picture_->Height());
  DrawPicture(canvas, *picture_, area);
}

// --- TGImageBrowser ---------------------------------------------------------------------

const char* const TGImageBrowser::kMask = "*.BMP;*.DIB;*.JPG;*.JIF;*.PCX;*.RLE;*.TGA;*.WMF;*.ICO;*.GIF;*.EMF;*.PNG";

TGImageBrowser::TGImageBrowser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("GImageBrowser"));
  setWindowTitle(QStringLiteral("Load Image File "));
  setModal(true);
  auto help = [this](QWidget* control, const char* text) {
    AddWhatsThisHelp(control, QString::fromLatin1(text), kHelpContext, 200);
  };

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("DirectoryListBox1"));
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(180);
  help(tree_, "The folders. Open one to list the pictures it holds.");
  files_ = new QListWidget(this);
  files_->setObjectName(QStringLiteral("FileListBox1"));
  files_->setSelectionMode(QAbstractItemView::SingleSelection);
  help(files_, "The picture files of the chosen folder. Click one to see it.");

  // The preview is created without a parent, and setWidget hands it to the scroll area, which then
  // owns it.
  preview_ = new TPicturePreview(nullptr);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ScrollBox1"));
  scroll_->setWidget(preview_);
  scroll_->setMinimumSize(260, 200);
  scroll_->setBackgroundRole(QPalette::Dark);
  help(scroll_, "The selected picture.");
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("PreviewStatus"));
  status_->setWordWrap(true);

  auto* options = new QGroupBox(QStringLiteral(" Options "), this);
  options->setObjectName(QStringLiteral("GroupBox1"));
  stretchBox_ = new QCheckBox(QStringLiteral("Stretch"), options);
  stretchBox_->setObjectName(QStringLiteral("StretchCheck"));
  stretchBox_->setToolTip(QStringLiteral("Stretch image to max display size"));
  help(stretchBox_, "Stretches the picture to the size of the clip-art object.");
  autoSizeBox_ = new QCheckBox(QStringLiteral("AutoSize"), options);
  autoSizeBox_->setObjectName(QStringLiteral("AutoSizeCheck"));
  autoSizeBox_->setToolTip(QStringLiteral("AutoSize TImage"));
  help(autoSizeBox_, "Gives the clip-art object the picture's own size.");
  auto* optionsLayout = new QHBoxLayout(options);
  optionsLayout->addWidget(stretchBox_);
  optionsLayout->addWidget(autoSizeBox_);
  // Only user clicks emit clicked, because setChecked does not. SetStretch and SetAutoSize
  // therefore call the handlers themselves.
  connect(stretchBox_, &QCheckBox::clicked, this, [this] { StretchClick(); });
  connect(autoSizeBox_, &QCheckBox::clicked, this, [this] { AutoSizeClick(); });

  const TDialogButtons buttons = MakeDialogButtons(this);
  ok_ = buttons.Ok;
  cancel_ = buttons.Cancel;
  help_ = buttons.Help;
  help(ok_, "Puts the selected picture into the clip-art object.");
  help(cancel_, "Closes the window and leaves the clip-art object as it was.");
  help(help_, "Opens the help for this window.");
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpContext); });

  // Subfolders are listed the first time a folder is expanded.
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillFolder(item); });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // While filling_ is set, the tree's own current-item moves must not call SetFolder again.
    if (item && !filling_) SetFolder(item->data(0, kPathRole).toString());
  });
  connect(files_, &QListWidget::itemSelectionChanged, this, [this] { FileListChange(); });

  auto* left = new QVBoxLayout;
  left->addWidget(tree_, 1);
  left->addWidget(files_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(scroll_, 1);
  right->addWidget(status_);
  right->addWidget(options);
  auto* content = new QHBoxLayout;
  content->addLayout(left, 1);
  content->addLayout(right, 1);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  bar->addWidget(ok_);
  bar->addWidget(cancel_);
  bar->addWidget(help_);
  bar->addWidget(NewWhatsThisButton(this));
  auto* all = new QVBoxLayout(this);
  all->addLayout(content, 1);
  all->addLayout(bar);
  resize(640, 440);
  CenterOverMainWindow(*this);
  // This undoes the most recent override cursor, so the dialog does not open under it.
  QApplication::restoreOverrideCursor();

  // The start folder fills the tree and the file list before the dialog is shown.
  SetFolder(StartFolder());
}

TGImageBrowser::~TGImageBrowser() = default;

void TGImageBrowser::ForgetLastFolder() { LastFolder().clear(); }

void TGImageBrowser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FitPreview runs again here, because only now does the viewport have its real size.
  files_->setFocus();
  FitPreview();
}

bool TGImageBrowser::StretchChecked() const { return stretchBox_->isChecked(); }
bool TGImageBrowser::AutoSizeChecked() const { return autoSizeBox_->isChecked(); }

void TGImageBrowser::SetStretch(bool on) {
  stretchBox_->setChecked(on);
  // setChecked emits no clicked signal, so the handler is called directly.
  StretchClick();
}

void TGImageBrowser::SetAutoSize(bool on) {
  autoSizeBox_->setChecked(on);
  AutoSizeClick();
}

void TGImageBrowser::StretchClick() {
  preview_->SetStretch(stretchBox_->isChecked());
  // Turning Stretch on clears AutoSize. Turning it off leaves AutoSize alone, so both can end up
  // unchecked.
  if (stretchBox_->isChecked()) autoSizeBox_->setChecked(false);
  FitPreview();
}

void TGImageBrowser::AutoSizeClick() {
  // Turning AutoSize on also ends stretching in the preview; turning it off changes nothing else.
  if (autoSizeBox_->isChecked()) {
    stretchBox_->setChecked(false);
    preview_->SetStretch(false);
  }
  FitPreview();
}

// Auto-sized, the preview keeps the picture's size (the scroll box scrolls); otherwise it
// fills the scroll box.
void TGImageBrowser::FitPreview() {
  if (autoSizeBox_->isChecked()) {
    scroll_->setWidgetResizable(false);
    // The preview is at least 1 by 1, so an empty picture still gives it a size. A 400 by 300
    // picture makes the preview 400 by 300, and the scroll box scrolls when its viewport is
    // smaller.
    preview_->resize(std::max(1, preview_->Picture()->Width()), std::max(1, preview_->Picture()->Height()));
  } else {
    scroll_->setWidgetResizable(true);
    // With a resizable widget, the scroll area keeps the preview at the viewport's size from then
    // on.
    preview_->resize(scroll_->viewport()->size());
  }
  preview_->update();
}

QString TGImageBrowser::FileName() const {
  const QList<QListWidgetItem*> selected = files_->selectedItems();
  // The result is empty when nothing is selected. Otherwise it is the selected name joined to the
  // current folder.
  if (selected.isEmpty()) return QString();
  return QDir(folder_).absoluteFilePath(selected.front()->text());
}

bool TGImageBrowser::SelectFile(const QString& name) {
  // MatchFixedString compares the whole name without regard to case. Selecting the first match
  // triggers FileListChange, which loads the preview.
  const QList<QListWidgetItem*> found = files_->findItems(name, Qt::MatchFixedString);
  if (found.isEmpty()) return false;
  files_->setCurrentItem(found.front());
  found.front()->setSelected(true);
  return true;
}

// FileListChange clears the status before each load, so an empty text means the last load raised
// no error reported here.
QString TGImageBrowser::PreviewError() const { return status_->text(); }

void TGImageBrowser::SetFolder(const QString& folder) {
  // Relative paths resolve against the working folder, and a path that is not a folder changes
  // nothing.
  const QString path = QFileInfo(folder).absoluteFilePath();
  if (!QFileInfo(path).isDir()) return;
  const bool same = path == folder_;
  folder_ = path;
  LastFolder() = path;
  if (QTreeWidgetItem* item = FolderItem(path)) {
    // Guarded so that the currentItemChanged handler doesn't call SetFolder recursively.
    filling_ = true;
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
    filling_ = false;
  }
  // Choosing the folder already shown keeps its list and selection, unless the list is empty.
  if (same && files_->count() > 0) return;
  QDir dir(path);
  dir.setNameFilters(QString::fromLatin1(kMask).split(QLatin1Char(';')));
  dir.setFilter(QDir::Files | QDir::Readable);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  // Signals are blocked while the list is replaced. The single FileListChange call afterwards,
  // with nothing selected, only clears the status.
  const QSignalBlocker block(files_);
  files_->clear();
  files_->addItems(dir.entryList());
  FileListChange();
}

void TGImageBrowser::FillFolder(QTreeWidgetItem* item) {
  // An item that has already been filled is left as it is when expanded again.
  if (item->data(0, Qt::UserRole + 1).toBool()) return;
  item->setData(0, Qt::UserRole + 1, true);
  // The placeholder child is removed before the real subfolders are listed.
  qDeleteAll(item->takeChildren());
  const QString path = item->data(0, kPathRole).toString();
  QDir dir(path);
  for (const QFileInfo& info :
       dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
    auto* child = new QTreeWidgetItem(item, QStringList(info.fileName()));
    child->setData(0, kPathRole, info.absoluteFilePath());
    // A placeholder, so the folder shows that it can be opened; filled when it is.
    if (!QDir(info.absoluteFilePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
      new QTreeWidgetItem(child, QStringList(QString()));
  }
}

// The tree's item for a folder, with the folders above it opened.
QTreeWidgetItem* TGImageBrowser::FolderItem(const QString& folder) {
  const QString root = QDir::rootPath();
  // The tree has one top item, the file system root, created on first use with a placeholder so
  // that it can be expanded.
  if (tree_->topLevelItemCount() == 0) {
    auto* top = new QTreeWidgetItem(tree_, QStringList(root));
    top->setData(0, kPathRole, root);
    new QTreeWidgetItem(top, QStringList(QString()));
  }
  QTreeWidgetItem* item = tree_->topLevelItem(0);
  // The path below the root is split into names: "/usr/share/clipart" with root "/" gives usr,
  // share, clipart. Each step fills and expands the current item and moves to the child of that
  // name. At the first name not found, the deepest item reached is returned.
  const QStringList parts = QDir::cleanPath(folder).mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // Expanding items here also runs the itemExpanded handler, which finds them already filled.
  filling_ = true;
  for (const QString& part : parts) {
    FillFolder(item);
    item->setExpanded(true);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount() && !next; ++i)
      if (item->child(i)->text(0) == part) next = item->child(i);
    if (!next) break;
    item = next;
  }
  filling_ = false;
  return item;
}

void TGImageBrowser::ShowError(const QString& text) {
  status_->setText(text);
}

void TGImageBrowser::FileListChange() {
  status_->clear();
  const QString path = FileName();
  if (path.isEmpty()) return;
  const QString upper = path.toUpper();
  // BMP and WMF files load through LoadPictureFromFile, and their failures raise a message box.
  // Other types load through smartImage_, and their errors go to the status text.
  const bool platformType = upper.endsWith(QLatin1String(".BMP")) || upper.endsWith(QLatin1String(".WMF"));
  TPicture* picture = preview_->Picture();
  try {
    if (platformType) {
      LoadPictureFromFile(*picture, path);
    } else if (upper.endsWith(QLatin1String(".ICO"))) {
      // The icon drawn into a bitmap of its size.
      TPicture icon;
      LoadPictureFromFile(icon, path);
      // The icon is drawn onto a transparent bitmap of its own size, so the preview holds a bitmap
      // rather than an icon. TGImage::PrintTo prints bitmaps, but not icons.
      QImage bitmap(icon.Width(), icon.Height(), QImage::Format_ARGB32);
      bitmap.fill(Qt::transparent);
      {
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, icon.Graphic()->ToImage());
      }
      auto b = std::make_unique<TBitmap>();
      b->SetImage(bitmap);
      picture->SetGraphic(std::move(b));
    } else {
      smartImage_.LoadFromFile(path);
      QCoreApplication::processEvents();
      picture->Assign(*smartImage_.Picture());
    }
  } catch (const Exception& e) {
    // After any failure the preview is emptied, while the file stays selected in the list.
    picture->Clear();
    if (platformType)
      Ui::Get().MessageBox(this, QStringLiteral("Error loading file!"), QStringLiteral("Error"),
                           MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
    else
      ShowError(e.Message());
  }
  // This runs after both success and failure, so an auto-sized preview takes the new picture's
  // size.
  FitPreview();
}
