#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "app/app_helpers.h"
#include "app/background_art_dialog.h"
#include "app/help_window.h"
#include "app/personal_info_dialog.h"
#include "app/tool_icons.h"
#include "document/companion_file.h"
#include "objects/card_classes.h"
#include "objects/text_label.h"
#include "platform/help_hooks.h"
#include "printing/fine_tune_dialog.h"
#include "printing/layout_dialog.h"
#include "platform/application_folder.h"
#include "platform/exceptions.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"
#include "richtext/rich_text_master.h"
#include "widgets/font_dialog.h"

using namespace MessageBoxFlags;

namespace {
struct ToolInfo {
  TLPanelState state;
  const char* name;
  const char* hint;
  ToolIcon icon;
};
const ToolInfo kTools[] = {
    {psPointing, "Pointerbutton", "Selection tool", ToolIcon::Pointer},
    {psLabel, "DrawLabelButton", "Text tool", ToolIcon::Label},
    {psMultiLineLabel, "DrawMLTextButton", "Multi-line text tool", ToolIcon::MultiLine},
    {psSymbolLabel, "DrawSymbolButton", "Symbol tool", ToolIcon::Symbol},
    {psRectangle, "DrawRectanglebutton", "Rectangle tool", ToolIcon::Rectangle},
    {psEllipse, "DrawEllipseButton", "Ellipse tool", ToolIcon::Ellipse},
    {psRoundRectangle, "DrawRoundrectbutton", "Round Rectangle tool", ToolIcon::RoundRect},
    {psLine, "DrawLinebutton", "Line Tool", ToolIcon::Line},
    {psImage, "DrawImageButton", "Clip Art Tool", ToolIcon::Image},
    {psSuperShape, "DrawSupershape", "Supershape tool \rMulti-purpose shapes and surfaces", ToolIcon::SuperShape},
    {psRichLabel, "DrawRichText", "Rich Text tool \rMixed fonts, colors and styles", ToolIcon::RichText},
    {psSuperText, "DrawSuperTextButton",
     "SuperText tool \rSpecial Effects Text - fill with gradients or bitmaps", ToolIcon::SuperText},
};

// Hints keep the program's line breaks ("\r") as real line breaks.
QString Hint(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

constexpr float kZoomStep = 0.1f;
// Windows of the lower layers reach help, what's-this and centring through hooks.
void InstallHelpHooks() {
  HelpHooks::AddWhatsThis = [](QWidget* control, const QString& text, int context, int width) {
    AddWhatsThis(control, text, context, width);
  };
  HelpHooks::CreateWhatsThisButton = [](QWidget* parent) { return CreateWhatsThisButton(parent); };
  HelpHooks::ShowHelpTopic = [](int context) { ShowHelpTopic(context); };
  HelpHooks::CenterOnMainWindow = [](QWidget& window) { CenterOnMainWindow(window); };
  // The font dialog with colour, underline and strike-out.
  Ui::InstallFontDialog(&TFontDialog::Choose);
}
}  // namespace

TMainScreen::TMainScreen(const QString& startFile) : startFile_(startFile) {
  setObjectName(QStringLiteral("MainScreen"));
  SetMainWindow(this);
  FormCreate();
}

TMainScreen::~TMainScreen() {
  // Card objects go before the panel they lie on.
  if (panel_) panel_->ClearObjects();
  if (MainWindow() == this) SetMainWindow(nullptr);
}

void TMainScreen::FormCreate() {
  printerAvailable_ = false;
  suppressChanges_ = true;
  selectedCards_.fill(true);  // SelectAllLabels
  setWindowTitle(QStringLiteral("Quillet"));

  TGBusinessCardPanel32::ClassRegistration = RegisterCardClasses;
  InstallHelpHooks();
  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
  // The grey desk around the card: the scroll box's viewport and the area it scrolls.
  QPalette grey = scrollBox_->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  scrollBox_->viewport()->setPalette(grey);
  scrollBox_->viewport()->setAutoFillBackground(true);
  auto* canvas = new QWidget;
  canvas->setObjectName(QStringLiteral("ScrollBoxCanvas"));
  canvas->setAutoFillBackground(true);
  canvas->setPalette(grey);
  // The hidden editor through which rich-text objects render; they find it among the owner's components.
  new TRichTextMaster(&objectOwner_);
  panel_ = new TGBusinessCardPanel32(&objectOwner_, canvas);
  panel_->setObjectName(QStringLiteral("BusinessCardPanel"));
  panel_->move(10, 8);
  panel_->SetDrawOutline(true);
  panel_->SetShape(lsRectangle);
  panel_->SetGridSize(gs4x4);
  panel_->SetShowGrid(false);
  panel_->SetSnapToGrid(false);
  panel_->SetPanelState(psPointing);
  scrollBox_->setWidget(canvas);
  scrollBox_->setWidgetResizable(false);
  scrollBox_->viewport()->installEventFilter(this);
  canvas->installEventFilter(this);
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(scrollBox_, 1);
  setCentralWidget(central);

  BuildToolBar();
  BuildBottomBar();
  BuildMenus();
  resize(622, 404 + menuBar()->sizeHint().height() + 60);

  preferences_ = LoadPreferences();
  preferences_.DefaultFont.ApplyTo(*panel_->Font());
  SetCardSizeFromInches();
  SetDefaultFontCaption();
  SetPanelPersonalInfo();
  SetChangesMade(false);

  recentFiles_ = LoadRecentFiles();
  RebuildRecentFilesMenu();

  for (const char* folder : {"bmbrush", "saved", "bg"}) {
    const QString path = ApplicationPath(QString::fromLatin1(folder));
    if (!QFileInfo(path).isDir()) QDir().mkpath(path);  // failures are of no consequence here
  }

  panel_->DroppedObjectEvent = [this](const TGRect&) { DroppedObject(); };
  // The editing step after a tool placed an object: text, symbol or lines.
  panel_->OnEditNewObject = [](TGGraphicControl* object, TLPanelState) { EditNewTextObject(object); };
  qApp->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
  // Logging out of the desktop asks about unsaved changes like closing does; Qt
  // does not close the windows for us, so without this the card would be lost.
  connect(
      qApp, &QGuiApplication::commitDataRequest, this,
      [this](QSessionManager& session) {
        if (!session.allowsInteraction()) return;
        const bool mayEnd = QueryEndSession();
        session.release();
        if (!mayEnd) session.cancel();
      },
      Qt::DirectConnection);
#endif
  Setbuttons();
}

void TMainScreen::BuildToolBar() {
  auto* bar = addToolBar(QStringLiteral("Tools"));
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setMovable(false);
  bar->setIconSize(QSize(24, 24));
  toolGroup_ = new QButtonGroup(this);
  toolGroup_->setExclusive(true);
  auto makeButton = [bar](const QString& name, const QString& hint, ToolIcon icon, bool checkable) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(MakeToolIcon(icon));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
  };
  for (const ToolInfo& tool : kTools) {
    QToolButton* button = makeButton(QString::fromLatin1(tool.name), Hint(tool.hint), tool.icon, true);
    toolGroup_->addButton(button, tool.state);
    toolButtons_[tool.state] = button;
  }
  toolButtons_[psPointing]->setChecked(true);
  connect(toolGroup_, &QButtonGroup::idClicked, this, [this](int id) { SelectTool(TLPanelState(id)); });

  bar->addSeparator();
  showGridButton_ = makeButton(QStringLiteral("ShowGrid"), QStringLiteral("Show grid"), ToolIcon::Grid, true);
  connect(showGridButton_, &QToolButton::toggled, this, [this](bool on) { panel_->SetShowGrid(on); });
  snapButton_ = makeButton(QStringLiteral("SnapToGrid"), QStringLiteral("Snap to Grid"), ToolIcon::Snap, true);
  connect(snapButton_, &QToolButton::toggled, this, [this](bool on) { panel_->SetSnapToGrid(on); });
  backgroundArtButton_ = makeButton(QStringLiteral("SetBackgroundArtButton"),
                                    QStringLiteral("Set or change background art"), ToolIcon::BackgroundArt, false);
  connect(backgroundArtButton_, &QToolButton::clicked, this, &TMainScreen::SetBackgroundArt);
}

void TMainScreen::BuildBottomBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("BottomBar"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 3, 6, 3);

  auto* spinner = new QWidget(bar);
  spinner->setObjectName(QStringLiteral("ZoomSpinner"));
  spinner->setToolTip(Hint("Press plus (+) or minus (-) to \rincrease or decrease the zoom percentage"));
  auto* spinLayout = new QVBoxLayout(spinner);
  spinLayout->setContentsMargins(0, 0, 0, 0);
  spinLayout->setSpacing(0);
  zoomUp_ = new QToolButton(spinner);
  zoomUp_->setObjectName(QStringLiteral("ZoomSpinnerUp"));
  zoomUp_->setArrowType(Qt::UpArrow);
  zoomUp_->setFixedSize(18, 12);
  zoomDown_ = new QToolButton(spinner);
  zoomDown_->setObjectName(QStringLiteral("ZoomSpinnerDown"));
  zoomDown_->setArrowType(Qt::DownArrow);
  zoomDown_->setFixedSize(18, 12);
  spinLayout->addWidget(zoomUp_);
  spinLayout->addWidget(zoomDown_);
  connect(zoomUp_, &QToolButton::clicked, this, &TMainScreen::ZoomSpinnerUpClick);
  connect(zoomDown_, &QToolButton::clicked, this, &TMainScreen::ZoomSpinnerDownClick);
  layout->addWidget(spinner);

  auto* zoomPanel = new QFrame(bar);
  zoomPanel->setFrameShape(QFrame::StyledPanel);
  auto* zoomLayout = new QHBoxLayout(zoomPanel);
  zoomLayout->setContentsMargins(4, 1, 4, 1);
  auto* zoomLabel = new QLabel(QStringLiteral("Zoom:"), zoomPanel);
  zoomLabel->setMinimumWidth(zoomLabel->sizeHint().width());
  zoomLayout->addWidget(zoomLabel);
  zoomCaption_ = new QLabel(QStringLiteral("100%"), zoomPanel);
  zoomCaption_->setObjectName(QStringLiteral("ZoomCaption"));
  zoomCaption_->setStyleSheet(QStringLiteral("color: navy;"));
  zoomCaption_->setMinimumWidth(zoomCaption_->fontMetrics().horizontalAdvance(QStringLiteral("150%")) + 4);
  zoomLayout->addWidget(zoomCaption_);
  zoomPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  layout->addWidget(zoomPanel);
  layout->addStretch(1);

  auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(b);
    return b;
  };
  saveButton_ = button("Savebutton", "Save as");
  saveButton_->hide();
  cancelButton_ = button("Cancelbutton", "Cancel");
  cancelButton_->hide();
  printButton_ = button("PrintButton", "&Print");
  previewButton_ = button("Previewbutton", "Pre&view");
  helpButton_ = button("Helpbutton", "&Help");
  mouseHelpButton_ = CreateWhatsThisButton(bar);
  layout->addWidget(mouseHelpButton_);
  closeButton_ = button("CloseButton", "E&xit");
  connect(saveButton_, &QPushButton::clicked, this, &TMainScreen::SavebuttonClick);
  connect(cancelButton_, &QPushButton::clicked, this, &TMainScreen::CancelbuttonClick);
  connect(helpButton_, &QPushButton::clicked, this, [] { ShowHelpContents(); });
  connect(closeButton_, &QPushButton::clicked, this, &TMainScreen::CloseButtonClick);
  static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(bar);
}

void TMainScreen::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  auto add = [this](QMenu* menu, const char* caption, auto slot) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(fileMenu_, "&New", &TMainScreen::New1Click);
  add(fileMenu_, "&Open", &TMainScreen::Open1Click);
  add(fileMenu_, "&Delete", &TMainScreen::Delete1Click);
  fileMenu_->addSeparator();
  mnuSave_ = add(fileMenu_, "Save", &TMainScreen::mnuSaveClick);
  mnuSave_->setObjectName(QStringLiteral("mnuSave"));
  mnuSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  add(fileMenu_, "Save &As...", &TMainScreen::mnuSaveAsClick);
  fileMenu_->addSeparator();
  // Printing comes with the print job; until then its items stay off.
  for (const char* caption : {"&Print", "Pre&view"}) printActions_.push_back(fileMenu_->addAction(QString::fromLatin1(caption)));
  fileMenu_->addSeparator();
  printActions_.push_back(fileMenu_->addAction(QStringLiteral("Printer S&etup")));
  mnuFineTuning_ = add(fileMenu_, "Printer Fine &Tuning", &TMainScreen::mnuPrinterFineTuningClick);
  printActions_.push_back(fileMenu_->addAction(QStringLiteral("Print O&utline Test Page")));
  fileMenu_->addSeparator();
  add(fileMenu_, "E&xit", &TMainScreen::CloseButtonClick);
  recentSeparator_ = fileMenu_->addSeparator();

  editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  mnuDefaultFont_ = add(editMenu_, "&Default Font - ", &TMainScreen::mnuDefaultFontClick);
  mnuDefaultFont_->setObjectName(QStringLiteral("mnuDefaultFont"));
  add(editMenu_, "&Personal Information", &TMainScreen::EditPersonalInformation);
  add(editMenu_, "&Set or Change Background Art", &TMainScreen::SetBackgroundArt);
  editMenu_->addSeparator();
  add(editMenu_, "Change Business Card Layout", &TMainScreen::ChangeCardLayout1Click);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  connect(help->addAction(QStringLiteral("&Contents")), &QAction::triggered, this, [] { ShowHelpContents(); });
  add(help, "&About", &TMainScreen::ShowAbout);
}

QAction* TMainScreen::MenuAction(const QString& caption) const {
  for (QMenu* menu : {fileMenu_, editMenu_})
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a;
  for (QAction* top : menuBar()->actions())
    if (top->menu())
      for (QAction* a : top->menu()->actions())
        if (a->text() == caption) return a;
  return nullptr;
}

// ---- start-up and activation ----

bool TMainScreen::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  // Not every window system activates a window as it appears (some only on the
  // first click): the start-up work of the first activation also follows the first show.
  if (e->type() == QEvent::Show && !activated_) QTimer::singleShot(0, this, [this] { FormActivate(); });
  return QMainWindow::event(e);
}

void TMainScreen::FormActivate() {
  panel_->update();
  if (activated_) return;
  activated_ = true;
  RestorePlacement(*this);
  QCoreApplication::processEvents();
  panel_->SetShape(lsRectangle);
  SetCardSizeFromInches();
  panel_->show();
  QCoreApplication::processEvents();
  if (!startFile_.isEmpty())
    OpenBCFile(QFileInfo(startFile_).absoluteFilePath());
  else if (!recentFiles_.isEmpty() && QFileInfo::exists(recentFiles_.first()))
    OpenBCFile(recentFiles_.first());
  SetChangesMade(false);
  QCoreApplication::processEvents();
  panel_->LabelChangedEvent = [this](TGBasePanel*) { PanelChanged(); };
  SetChangesMade(false);
  suppressChanges_ = false;
  printerAvailable_ = CheckPrinters(true);
  Setbuttons();
}

void TMainScreen::SetCardSizeFromInches() {
  const float zoom = panel_->Zoom();
  if (zoom != 1.0f) panel_->SetZoom(1.0f);
  panel_->resize(CardSizeInPixels(preferences_.Layout, ScreenPixelsPerInch()));
  if (zoom != 1.0f) panel_->SetZoom(zoom);
  panel_->parentWidget()->resize(panel_->width() + 20, panel_->height() + 16);
  panel_->update();
}

void TMainScreen::SetPanelPersonalInfo() {
  for (int i = 0; i < kPersonalFieldCount; ++i) panel_->PersonalInfo()[size_t(i)] = preferences_.PersonalInfo[size_t(i)];
}

void TMainScreen::EditPersonalInformation() {
  if (::EditPersonalInformation(preferences_)) SetPanelPersonalInfo();
}

void TMainScreen::ChangeCardLayout1Click() {
  preferences_ = LoadPreferences();
  preferences_.DefaultFont.ApplyTo(*panel_->Font());
  SetDefaultFontCaption();
  TPreferences edited = preferences_;
  if (!EditCardLayout(this, edited.Layout)) return;
  edited.DefaultFont = TDefaultFont::From(*panel_->Font());
  // A layout that cannot be stored is not used either, so screen and file agree.
  if (!Guarded([&] { SavePreferences(edited); })) return;
  preferences_ = edited;
  SetCardSizeFromInches();
}

void TMainScreen::mnuPrinterFineTuningClick() {
  TFineTuning tuning = preferences_.FineTuning;
  if (!EditFineTuning(this, tuning)) return;
  TPreferences edited = preferences_;
  edited.FineTuning = tuning;
  edited.DefaultFont = TDefaultFont::From(*panel_->Font());
  if (Guarded([&] { SavePreferences(edited); })) preferences_ = edited;
}

void TMainScreen::PanelChanged() {
  if (!suppressChanges_) SetChangesMade(true);
}

void TMainScreen::DroppedObject() {
  panel_->SetPanelState(psPointing);
  toolButtons_[psPointing]->setChecked(true);
}

void TMainScreen::SelectTool(TLPanelState tool) {
  panel_->SetPanelState(tool);
  toolButtons_[tool]->setChecked(true);
}

// ---- changed state, buttons, caption ----

void TMainScreen::SetChangesMade(bool value) {
  changesMade_ = value;
  if (value) endAnswered_ = false;
  cancelButton_->setVisible(value);
  saveButton_->setText(currentFile_.isEmpty() ? QStringLiteral("Save As") : QStringLiteral("Save"));
  saveButton_->setVisible(value);
  mnuSave_->setEnabled(!currentFile_.isEmpty());
}

void TMainScreen::Setbuttons() {
  mnuSave_->setEnabled(!currentFile_.isEmpty());
  setWindowTitle(currentFile_.isEmpty() ? QStringLiteral("Quillet")
                                        : QStringLiteral("Quillet - ") + QFileInfo(currentFile_).fileName());
  // The print commands need a printer and the print job, which is not part of
  // this version yet: they stay disabled until both are there.
  const bool canPrint = false;
  printButton_->setEnabled(canPrint);
  previewButton_->setEnabled(canPrint);
  for (QAction* a : printActions_) a->setEnabled(canPrint);
  mnuFineTuning_->setEnabled(printerAvailable_);  // needs no print job, only a printer to tune for
}

// ---- file commands ----

QString TMainScreen::CardFolder() const { return ApplicationPath(QStringLiteral("saved")); }

bool TMainScreen::Guarded(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const Exception& e) {
    ShowMessageBox(e.Message(), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return false;
  }
}

QString TMainScreen::ProposedCardName(const QString& folder) {
  for (int n = 10001; n <= 99999; ++n) {
    const QString name = QStringLiteral("BC%1.QLT").arg(QString::number(n).right(4));
    if (!QFileInfo::exists(QDir(folder).filePath(name))) return name;
  }
  return QString();
}

void TMainScreen::SaveBCFile(const QString& name) {
  panel_->SaveCardFile(name);
  SaveCompanion(name, backgroundArtFile_);
}

void TMainScreen::mnuSaveClick() {
  panel_->DeleteStrayObjects();
  if (currentFile_.isEmpty()) {
    Ui::Get().Beep();
    return;
  }
  if (Guarded([&] { SaveBCFile(currentFile_); })) SetChangesMade(false);
}

void TMainScreen::mnuSaveAsClick() {
  panel_->DeleteStrayObjects();
  FileDialogOptions o;
  o.folder = CardFolder();
  o.fileName = QStringLiteral("BC1.QLT");
  const QString proposed = currentFile_.isEmpty() ? ProposedCardName(o.folder) : QFileInfo(currentFile_).fileName();
  if (!proposed.isEmpty()) o.fileName = proposed;
  o.filter = QStringLiteral("QLT File|*.QLT");
  o.defaultExtension = QStringLiteral("QLT");
  o.confirmOverwrite = true;
  const QString chosen = Ui::Get().SaveFileName(this, o);
  if (!chosen.isEmpty()) {
    const QString previous = currentFile_;
    currentFile_ = chosen;
    if (Guarded([&] { SaveBCFile(currentFile_); })) {
      SetChangesMade(false);
      AddRecentFile(currentFile_);
    } else {
      currentFile_ = previous;
    }
  }
  Setbuttons();
}

void TMainScreen::SavebuttonClick() {
  if (currentFile_.isEmpty())
    mnuSaveAsClick();
  else
    mnuSaveClick();
}

bool TMainScreen::CheckSaveNeeded() {
  if (!changesMade_) return true;
  switch (ShowMessageBox(QStringLiteral("Save changes?"), QStringLiteral("Save"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: break;
    case IDNO: return true;
    default: return false;  // Cancel, Escape or the box closed
  }
  if (currentFile_.isEmpty()) {
    mnuSaveAsClick();  // sets ChangesMade false only when the card was written
    return !changesMade_;
  }
  if (!Guarded([&] { SaveBCFile(currentFile_); })) return false;
  SetChangesMade(false);
  return true;
}

void TMainScreen::OpenBCFile(QString name) {
  suppressChanges_ = true;
  panel_->ClearObjects();
  backgroundArtFile_.clear();
  panel_->ClearColorPicture();
  try {
    panel_->hide();
    panel_->LoadCardFile(name);
    panel_->show();
    currentFile_ = name;
    AddRecentFile(name);
    const QString companion = ExistingCompanion(name);
    if (!companion.isEmpty()) {
      backgroundArtFile_ = ReadCompanion(companion);
      if (!backgroundArtFile_.isEmpty() && QFileInfo::exists(backgroundArtFile_)) {
        // A picture that cannot be shown leaves the card without background art,
        // as a missing one does; the card itself opened fine.
        try {
          panel_->LoadColorPicture(backgroundArtFile_);
        } catch (const Exception&) {
          panel_->ClearColorPicture();
        }
      }
    }
    panel_->update();
  } catch (const Exception&) {
    panel_->ClearObjects();
    panel_->show();
    ShowInformation(QStringLiteral("Unable to open ") + name + QStringLiteral(". Possibly corrupted, posibly not a QLT file"));
  }
  SetChangesMade(false);
  QCoreApplication::processEvents();
  suppressChanges_ = false;
  Setbuttons();
  panel_->update();
}

QString TMainScreen::ChooseCardFile(const QString& title) {
  FileDialogOptions o;
  o.title = title;
  o.folder = CardFolder();
  o.filter = QStringLiteral("QLT File|*.qlt");
  o.defaultExtension = QStringLiteral("QLT");
  o.mustExist = true;
  const QString chosen = Ui::Get().OpenFileName(this, o);
  if (chosen.isEmpty()) return QString();
  if (QFileInfo(chosen).suffix().toUpper() != QLatin1String("QLT")) {
    ShowInformation(QStringLiteral("Must be a QLT (Quillet) file"));
    return QString();
  }
  return chosen;
}

void TMainScreen::Open1Click() {
  if (!CheckSaveNeeded()) return;
  const QString chosen = ChooseCardFile(QStringLiteral("Open Business Card"));
  if (!chosen.isEmpty()) OpenBCFile(chosen);
}

void TMainScreen::OpenRecent(const QString& recent) {
  const QString path = recent;  // the list changes below
  if (!CheckSaveNeeded()) return;
  if (!QFileInfo::exists(path)) {
    recentFiles_ = WithoutRecentFile(recentFiles_, path);
    Guarded([&] { SaveRecentFiles(recentFiles_); });
    RebuildRecentFilesMenu();
    ShowInformation(path + QStringLiteral(" no longer exists"));
    return;
  }
  // Opening moves the entry to the top; a card that fails to open keeps its place.
  OpenBCFile(path);
}

void TMainScreen::New1Click() {
  if (!CheckSaveNeeded()) return;
  suppressChanges_ = true;
  panel_->ClearObjects();
  backgroundArtFile_.clear();
  panel_->ClearColorPicture();
  panel_->update();
  currentFile_.clear();
  SetChangesMade(false);
  suppressChanges_ = false;
  Setbuttons();
}

void TMainScreen::CancelbuttonClick() {
  if (!AskYesNo(QStringLiteral("Cancel all changes?"), QStringLiteral("CANCEL"))) return;
  panel_->ClearObjects();
  backgroundArtFile_.clear();
  panel_->ClearColorPicture();
  if (!currentFile_.isEmpty()) OpenBCFile(currentFile_);
  SetChangesMade(false);
  panel_->update();
}

void TMainScreen::Delete1Click() {
  const QString chosen = ChooseCardFile(QStringLiteral("Delete Business Card"));
  if (chosen.isEmpty()) return;
  if (!AskYesNo(QStringLiteral("Delete ") + chosen + QStringLiteral("?"), QStringLiteral("CONFIRM"))) return;
  QFile::remove(chosen);
  DeleteCompanion(chosen);
}

void TMainScreen::AddRecentFile(const QString& path) {
  recentFiles_ = WithRecentFile(recentFiles_, path);
  Guarded([&] { SaveRecentFiles(recentFiles_); });
  RebuildRecentFilesMenu();
}

void TMainScreen::RebuildRecentFilesMenu() {
  for (QAction* a : recentActions_) {
    fileMenu_->removeAction(a);
    a->deleteLater();
  }
  recentActions_.clear();
  recentSeparator_->setVisible(!recentFiles_.isEmpty());
  for (int i = 0; i < recentFiles_.size(); ++i) {
    const QString path = recentFiles_[i];
    QAction* a = fileMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
    connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    recentActions_.push_back(a);
  }
}

// ---- zoom, keys, clicks ----

void TMainScreen::ZoomSpinnerUpClick() { StepZoom(+1); }

void TMainScreen::ZoomSpinnerDownClick() { StepZoom(-1); }

void TMainScreen::StepZoom(int direction) {
  suppressChanges_ = true;
  panel_->Handles()->ClearSelection();
  // In single precision five steps up from 1.0 end slightly above 1.5, so zooming
  // stops at 150 % going up and at 100 % going down.
  const float zoom = panel_->Zoom();
  if (direction > 0 && !(zoom > 1.5f)) panel_->SetZoom(zoom + kZoomStep);
  if (direction < 0 && !(zoom < 1.1f)) panel_->SetZoom(zoom - kZoomStep);
  zoomCaption_->setText(QStringLiteral("%1%").arg(std::lround(panel_->Zoom() * 100.0f)));
  panel_->parentWidget()->resize(panel_->width() + 20, panel_->height() + 16);
  QCoreApplication::processEvents();
  suppressChanges_ = false;
}

bool TMainScreen::FormKeyDown(QKeyEvent* e) {
  QScrollBar* bar = scrollBox_->verticalScrollBar();
  switch (e->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: break;
  }
  // The panel and its handles handle their own keys; from anywhere else in the
  // window the keys still reach the card.
  QWidget* focus = QApplication::focusWidget();
  const bool onCard = focus && (focus == panel_ || panel_->isAncestorOf(focus));
  if (!onCard && !e->isAutoRepeat()) panel_->PanelKeyDown(e->key(), e->modifiers());
  return false;
}

bool TMainScreen::FormKeyUp(QKeyEvent* e) {
  if (!(e->modifiers() & Qt::KeypadModifier)) return false;
  if (e->key() == Qt::Key_Plus) {
    ZoomSpinnerUpClick();
    return true;
  }
  if (e->key() == Qt::Key_Minus) {
    ZoomSpinnerDownClick();
    return true;
  }
  return false;
}

bool TMainScreen::eventFilter(QObject* watched, QEvent* e) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && widget && widget->window() == this &&
      widget == QApplication::focusWidget()) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress ? FormKeyDown(key) : FormKeyUp(key)) return true;
  }
  if (e->type() == QEvent::MouseButtonPress && (watched == scrollBox_->viewport() || watched == scrollBox_->widget()))
    ScrollBox1Click();
  return QMainWindow::eventFilter(watched, e);
}

void TMainScreen::ScrollBox1Click() { panel_->Handles()->ClearSelection(); }

// ---- default font, about, closing ----

void TMainScreen::SetDefaultFontCaption() {
  const TFont& f = *panel_->Font();
  QString caption = QStringLiteral("Default Font: ") + f.Name() + QStringLiteral(", ") + QString::number(f.Size()) +
                    QStringLiteral(" pt ");
  if (f.HasStyle(fsBold)) caption += QStringLiteral(", bold");
  if (f.HasStyle(fsItalic)) caption += QStringLiteral(", italic");
  if (f.HasStyle(fsUnderline)) caption += QStringLiteral(", underline");
  mnuDefaultFont_->setText(caption);
}

void TMainScreen::mnuDefaultFontClick() {
  TFont chosen;
  chosen.Assign(*panel_->Font());
  if (Ui::Get().ChooseFont(this, chosen, false)) panel_->Font()->Assign(chosen);
  SetDefaultFontCaption();
  preferences_.DefaultFont = TDefaultFont::From(*panel_->Font());
  Guarded([&] { SavePreferences(preferences_); });
}

void TMainScreen::SetBackgroundArt() {
  if (ChooseBackgroundArt(this, *panel_, backgroundArtFile_)) SetChangesMade(true);
}

void TMainScreen::ShowAbout() {
  ShowMessageBox(QStringLiteral("Quillet\n\nDesign business cards and print them on sheets of pre-cut card stock.\n"
                                "Version %1, built with Qt %2.")
                     .arg(QStringLiteral(QUILLET_VERSION), QString::fromLatin1(qVersion())),
                 QStringLiteral("About Quillet"), MB_OK | MB_ICONINFORMATION);
}

// Exit, the title bar's close button and the window manager all end in closeEvent,
// which asks about unsaved changes.
void TMainScreen::CloseButtonClick() { close(); }

bool TMainScreen::QueryEndSession() {
  if (!CheckSaveNeeded()) return false;
  endAnswered_ = true;
  return true;
}

void TMainScreen::closeEvent(QCloseEvent* e) {
  if (!endAnswered_ && !CheckSaveNeeded()) {
    e->ignore();
    return;
  }
  Guarded([&] { SavePlacement(*this); });
  e->accept();
  hide();
}
