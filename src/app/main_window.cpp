/*
 * TMainScreen is the designer's main window. It puts the card panel on a grey canvas inside a
 * scroll area and builds a tool bar of drawing tools, a bottom bar with the zoom spinner and
 * command buttons, and the File, Edit and Help menus. The card's state is held in currentFile_,
 * changesMade_, preferences_ and recentFiles_. suppressChanges_ stops panel change notifications
 * from marking the card changed while it is loaded, cleared or zoomed. Start-up work runs once, in
 * FormActivate, after the first show or activation. Open requests from elsewhere are queued in
 * HandOver and run when the event loop goes idle. Print commands go through the replaceable
 * printCommands_ functions, and Setbuttons enables their menu items. Every path that would discard
 * the card passes through CheckSaveNeeded.
 */
#include "app/main_window.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "app/app_helpers.h"
#include "app/background_art_dialog.h"
#include "app/help_window.h"
#include "app/personal_info_dialog.h"
#include "app/starter_art.h"
#include "app/tool_icons.h"
#include "document/companion_file.h"
#include "objects/card_classes.h"
#include "objects/image.h"
#include "objects/text_label.h"
#include "platform/help_hooks.h"
#include "printing/fine_tune_dialog.h"
#include "printing/label_printer.h"
#include "printing/preview_form.h"
#include "printing/print_dialog.h"
#include "printing/print_job.h"
#include "report/report_printer.h"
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
// state is both the button's id in the tool group and its index in toolButtons_.
struct ToolInfo {
  TLPanelState state;
  const char* name;
  const char* hint;
  ToolIcon icon;
  const char* help;  // what's-this text
};
// The order of this table is the order of the buttons on the tool bar.
const ToolInfo kTools[] = {
    {psPointing, "Pointerbutton", "Selection tool", ToolIcon::Pointer,
     "Selects objects on the card to move or size them. Hold Shift to select several; right-click an object for "
     "its menu."},
    {psLabel, "DrawLabelButton", "Text tool", ToolIcon::Label,
     "Draws one line of text: drag on the card, then type the text or pick an entry of your personal information."},
    {psMultiLineLabel, "DrawMLTextButton", "Multi-line text tool", ToolIcon::MultiLine,
     "Draws a block of text that wraps inside its frame."},
    {psSymbolLabel, "DrawSymbolButton", "Symbol tool", ToolIcon::Symbol,
     "Places one character of a symbol font such as Wingdings."},
    {psRectangle, "DrawRectanglebutton", "Rectangle tool", ToolIcon::Rectangle, "Draws a rectangle."},
    {psEllipse, "DrawEllipseButton", "Ellipse tool", ToolIcon::Ellipse, "Draws an ellipse or a circle."},
    {psRoundRectangle, "DrawRoundrectbutton", "Round Rectangle tool", ToolIcon::RoundRect,
     "Draws a rectangle with rounded corners."},
    {psLine, "DrawLinebutton", "Line Tool", ToolIcon::Line, "Draws a straight line."},
    {psImage, "DrawImageButton", "Clip Art Tool", ToolIcon::Image, "Places a picture from a file on the card."},
    {psSuperShape, "DrawSupershape", "Supershape tool \rMulti-purpose shapes and surfaces", ToolIcon::SuperShape,
     "Draws a shape such as a star or a diamond, filled with a colour, a texture or a gradient, with an outline and "
     "a shadow."},
    {psRichLabel, "DrawRichText", "Rich Text tool \rMixed fonts, colors and styles", ToolIcon::RichText,
     "Draws text that mixes fonts, colours and styles."},
    {psSuperText, "DrawSuperTextButton",
     "SuperText tool \rSpecial Effects Text - fill with gradients or bitmaps", ToolIcon::SuperText,
     "Draws special-effects text filled with a gradient or a picture, with an outline and a shadow."},
};

// The window's what's-this popups open the window's help topic, as its Help button does.
constexpr int kHelpContext = 2016;
constexpr int kWhatsThisWidth = 300;
// Every what's-this text of this window opens the same topic as the Help button and uses the same
// popup width.
void Explain(QWidget* control, const char* text) {
  AddWhatsThis(control, QString::fromLatin1(text), kHelpContext, kWhatsThisWidth);
}

// Hints keep the program's line breaks ("\r") as real line breaks.
QString Hint(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Each spinner click or key press changes the zoom by ten percentage points. The limits are
// checked in StepZoom.
constexpr float kZoomStep = 0.1f;
// Windows of the lower layers reach help, what's-this and centring through hooks.
void InstallHelpHooks() {
  // The hooks are plain function objects. They are set here, before any lower-layer window is
  // created, so that such windows can reach these functions without depending on this layer.
  HelpHooks::AddWhatsThis = [](QWidget* control, const QString& text, int context, int width) {
    AddWhatsThis(control, text, context, width);
  };
  HelpHooks::CreateWhatsThisButton = [](QWidget* parent) { return CreateWhatsThisButton(parent); };
  HelpHooks::ShowHelpTopic = [](int context) { ShowHelpTopic(context); };
  HelpHooks::CenterOnMainWindow = [](QWidget& window) { CenterOnMainWindow(window); };
  // The preview keeps its own placement.
  TPreviewForm::RestorePlacement = [](QWidget& window) { RestorePlacement(window); };
  TPreviewForm::SavePlacement = [](QWidget& window) { SavePlacement(window); };
  // The font dialog with colour, underline and strike-out.
  Ui::InstallFontDialog(&TFontDialog::Choose);
}
}  // namespace

// The window registers itself as the main window before FormCreate, so anything built there
// already finds it as the main window.
TMainScreen::TMainScreen(const QString& startFile) : startFile_(startFile) {
  setObjectName(QStringLiteral("MainScreen"));
  SetMainWindow(this);
  FormCreate();
}

TMainScreen::~TMainScreen() {
  // Card objects go before the panel they lie on.
  if (panel_) panel_->ClearObjects();
  // The registration is cleared only if this window still holds it.
  if (MainWindow() == this) SetMainWindow(nullptr);
}

void TMainScreen::FormCreate() {
  // suppressChanges_ stays true until FormActivate has loaded the start-up card, so building and
  // loading never count as edits.
  printerAvailable_ = false;
  suppressChanges_ = true;
  // Every position on the sheet starts out selected for printing.
  selectedCards_.fill(true);  // SelectAllLabels
  // The defaults run this window's own handlers. SetPrintCommands can replace them later.
  printCommands_.Print = [this] { mnuPrintClick(); };
  printCommands_.Preview = [this] { mnuPreviewClick(); };
  printCommands_.PrinterSetup = [this] { mnuPrinterSetupClick(); };
  printCommands_.FineTuning = [this] { mnuPrinterFineTuningClick(); };
  printCommands_.OutlineTestPage = [this] { mnuPrintOutlineTestPageClick(); };
  printCommands_.ExportPdf = [this] { mnuExportPdfClick(); };
  setWindowTitle(QStringLiteral("Quillet"));

  // The class registration is set before the panel below is created, which may need the card
  // object classes.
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
  // The panel sits 10 pixels from the left and 8 from the top. The canvas is then sized to the
  // panel plus 20 by 16, giving equal margins on both sides.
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
  // The canvas keeps the size that SetCardSizeFromInches gives it, so the scroll bars appear when
  // the zoomed card is larger than the view.
  scrollBox_->setWidgetResizable(false);
  // These filters let a click on the grey desk clear the selection and Ctrl+wheel over it zoom.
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
  // The height leaves room for the card area, the menu bar and roughly the bars above and below
  // it.
  resize(622, 404 + menuBar()->sizeHint().height() + 60);

  preferences_ = LoadPreferences();
  // The stored default font is applied before the caption is built from it and before the card is
  // sized.
  preferences_.DefaultFont.ApplyTo(*panel_->Font());
  SetCardSizeFromInches();
  SetDefaultFontCaption();
  SetPanelPersonalInfo();
  SetChangesMade(false);

  recentFiles_ = LoadRecentFiles();
  RebuildRecentFilesMenu();

  // Missing working folders are created up front. The folder and starter-art code assumes they
  // exist.
  for (const char* folder : {"bmbrush", "saved", "bg", "clipart"}) {
    const QString path = ApplicationPath(QString::fromLatin1(folder));
    if (!QFileInfo(path).isDir()) QDir().mkpath(path);  // failures are of no consequence here
  }
  InstallStarterArt();

  // After an object is dropped, the tool returns to the pointer, both on the panel and on the tool
  // bar.
  panel_->DroppedObjectEvent = [this](const TGRect&) { DroppedObject(); };
  // A new object opens its editing dialog: text objects theirs, clip art the image
  // browser, the others the one a double-click opens (SuperShape and SuperText: their
  // properties).
  panel_->OnEditNewObject = [](TGGraphicControl* object, TLPanelState) {
    if (EditNewTextObject(object) || EditNewImageObject(object)) return;
    if (object->OnEditRequest) object->OnEditRequest(object, nullptr);
  };
  // An application-wide filter sees the events of every widget. eventFilter picks out the ones
  // that belong to this window.
  qApp->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
  // Logging out of the desktop asks about unsaved changes like closing does; Qt
  // does not close the windows for us, so without this the card would be lost.
  connect(
      qApp, &QGuiApplication::commitDataRequest, this,
      [this](QSessionManager& session) {
        // Without interaction the session cannot ask its question, so logout goes ahead without
        // asking.
        if (!session.allowsInteraction()) return;
        const bool mayEnd = QueryEndSession();
        // release() ends the interaction that allowsInteraction() granted. cancel() then asks the
        // session manager to stop the logout.
        session.release();
        if (!mayEnd) session.cancel();
      },
      Qt::DirectConnection);
#endif
  // Until FormActivate finds a printer, printerAvailable_ is false, so only Preview and Export PDF
  // start enabled.
  Setbuttons();
}

void TMainScreen::BuildToolBar() {
  auto* bar = addToolBar(QStringLiteral("Tools"));
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setMovable(false);
  bar->setIconSize(QSize(24, 24));
  toolGroup_ = new QButtonGroup(this);
  toolGroup_->setExclusive(true);
  // checkable is false only for the background-art button, which runs a command instead of holding
  // a state.
  auto makeButton = [bar](const QString& name, const QString& hint, ToolIcon icon, bool checkable, const char* help) {
    auto* button = new QToolButton(bar);
    Explain(button, help);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(MakeToolIcon(icon));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
  };
  for (const ToolInfo& tool : kTools) {
    QToolButton* button = makeButton(QString::fromLatin1(tool.name), Hint(tool.hint), tool.icon, true, tool.help);
    // The exclusive group keeps exactly one tool checked, and idClicked reports the tool's state
    // as the id.
    toolGroup_->addButton(button, tool.state);
    toolButtons_[tool.state] = button;
  }
  // The pointer is checked by hand because the group does not check any button on its own.
  toolButtons_[psPointing]->setChecked(true);
  connect(toolGroup_, &QButtonGroup::idClicked, this, [this](int id) { SelectTool(TLPanelState(id)); });

  bar->addSeparator();
  showGridButton_ = makeButton(QStringLiteral("ShowGrid"), QStringLiteral("Show grid"), ToolIcon::Grid, true,
                               "Shows or hides a grid of dots on the card. The grid is not printed.");
  connect(showGridButton_, &QToolButton::toggled, this, [this](bool on) { panel_->SetShowGrid(on); });
  snapButton_ = makeButton(QStringLiteral("SnapToGrid"), QStringLiteral("Snap to Grid"), ToolIcon::Snap, true,
                           "Makes objects you move or size line up on the grid.");
  connect(snapButton_, &QToolButton::toggled, this, [this](bool on) { panel_->SetSnapToGrid(on); });
  backgroundArtButton_ = makeButton(QStringLiteral("SetBackgroundArtButton"),
                                    QStringLiteral("Set or change background art"), ToolIcon::BackgroundArt, false,
                                    "Puts a picture behind the whole card, or changes or removes it.");
  // The background-art button is not in the tool group, so it never unchecks the current tool.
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
  const char* zoomHelp =
      "Makes the card larger or smaller on the screen, from 100% (its real size) to 150%. The plus (+) and minus "
      "(-) keys, or Ctrl with the mouse wheel over the card, do the same.";
  Explain(zoomUp_, zoomHelp);
  Explain(zoomDown_, zoomHelp);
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
  // The caption is as wide as its widest value, "150%", so zooming never changes the bar's layout.
  zoomCaption_->setMinimumWidth(zoomCaption_->fontMetrics().horizontalAdvance(QStringLiteral("150%")) + 4);
  zoomLayout->addWidget(zoomCaption_);
  const char* zoomShown = "How large the card is shown: 100% is its real size.";
  Explain(zoomPanel, zoomShown);
  Explain(zoomLabel, zoomShown);
  Explain(zoomCaption_, zoomShown);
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
  cancelButton_ = button("Cancelbutton", "Cancel");
  // Save and Cancel come and go with the changes; their room is kept so that the
  // window has its final width from the first show.
  for (QPushButton* b : {saveButton_, cancelButton_}) {
    // Hidden buttons keep their room, so showing Save and Cancel never shifts Print, Preview and
    // Help.
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    b->setSizePolicy(policy);
    b->hide();
  }
  printButton_ = button("PrintButton", "&Print");
  previewButton_ = button("Previewbutton", "Pre&view");
  helpButton_ = button("Helpbutton", "&Help");
  // The "?" button is the shared one from help_window, which starts the what's-this mode.
  mouseHelpButton_ = CreateWhatsThisButton(bar);
  layout->addWidget(mouseHelpButton_);
  closeButton_ = button("CloseButton", "E&xit");
  Explain(saveButton_, "Saves the changes to the card. A new card is saved under a name you choose.");
  Explain(cancelButton_, "Throws away the changes made since the card was last saved.");
  Explain(printButton_, "Prints the card on the positions of the sheet you choose.");
  Explain(previewButton_, "Shows on the screen how the sheet will print.");
  Explain(helpButton_, "Opens the help for this window.");
  Explain(mouseHelpButton_, "Click here, then click any control of the window to learn what it does.");
  Explain(closeButton_, "Closes Quillet. If the card has unsaved changes you are asked whether to save them.");
  connect(saveButton_, &QPushButton::clicked, this, &TMainScreen::SavebuttonClick);
  connect(cancelButton_, &QPushButton::clicked, this, &TMainScreen::CancelbuttonClick);
  // The button reads printCommands_ when clicked, so a later SetPrintCommands takes effect here
  // too. An empty function does nothing.
  connect(printButton_, &QPushButton::clicked, this, [this] {
    if (printCommands_.Print) printCommands_.Print();
  });
  connect(previewButton_, &QPushButton::clicked, this, [this] {
    if (printCommands_.Preview) printCommands_.Preview();
  });
  connect(helpButton_, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpContext); });
  connect(closeButton_, &QPushButton::clicked, this, &TMainScreen::CloseButtonClick);
  // The bar goes into the central column created in FormCreate, so BuildBottomBar must run after
  // it, below the scroll area.
  static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(bar);
}

void TMainScreen::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  // A small helper that adds a menu item and connects it to a member slot. It returns the item so
  // that the caller can keep it.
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
  // The pointer to a member is stored instead of the current function, so each item always calls
  // whatever printCommands_ holds when it is triggered.
  auto print = [this](const QString& caption, std::function<void()> TPrintCommands::*command) {
    QAction* a = fileMenu_->addAction(caption);
    connect(a, &QAction::triggered, this, [this, command] {
      if (printCommands_.*command) (printCommands_.*command)();
    });
    return a;
  };
  QAction* printItem = print(QStringLiteral("&Print"), &TPrintCommands::Print);
  QAction* previewItem = print(QStringLiteral("Pre&view"), &TPrintCommands::Preview);
  QAction* exportItem = print(QString::fromUtf8("Export PDF\u2026"), &TPrintCommands::ExportPdf);
  exportItem->setObjectName(QStringLiteral("mnuExportPdf"));
  fileMenu_->addSeparator();
  QAction* setupItem = print(QStringLiteral("Printer S&etup"), &TPrintCommands::PrinterSetup);
  QAction* tuningItem = print(QStringLiteral("Printer Fine &Tuning"), &TPrintCommands::FineTuning);
  QAction* outlineItem = print(QStringLiteral("Print O&utline Test Page"), &TPrintCommands::OutlineTestPage);
  // The order here must match the commands and needsPrinter arrays in Setbuttons, which pair them
  // by index.
  printActions_ = {printItem, previewItem, setupItem, tuningItem, outlineItem, exportItem};
  fileMenu_->addSeparator();
  add(fileMenu_, "E&xit", &TMainScreen::CloseButtonClick);
  // The recent-file items are appended after this last separator, which Setbuttons does not touch.
  // RebuildRecentFilesMenu hides it when the list is empty.
  recentSeparator_ = fileMenu_->addSeparator();

  editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  // The selection commands of the card's context menu, with the usual shortcuts.
  struct EditCommand {
    const char* caption;
    QKeySequence::StandardKey key;
    std::function<void()> run;
    std::function<bool()> enabled;
  };
  // Paste is enabled when the panel's clipboard file exists, and Select All when the card has
  // objects. The other commands need a selection.
  const auto selected = [this] { return panel_->SelectionCount() > 0; };
  const EditCommand editCommands[] = {
      {"Cu&t", QKeySequence::Cut, [this] { panel_->SelectionCommand(ccCut); }, selected},
      {"&Copy", QKeySequence::Copy, [this] { panel_->SelectionCommand(ccCopy); }, selected},
      {"Past&e", QKeySequence::Paste, [this] { panel_->SelectionCommand(ccPaste); },
       [this] { return QFileInfo::exists(panel_->ClipboardFile()); }},
      {"De&lete", QKeySequence::Delete, [this] { panel_->SelectionCommand(ccDelete); }, selected},
      {"Select &All", QKeySequence::SelectAll, [this] { panel_->SelectAll(); },
       [this] { return !panel_->CardObjects().empty(); }},
  };
  // Each lambda below gets its own copy of the pairs, so the list outlives this function.
  std::vector<std::pair<QAction*, std::function<bool()>>> editItems;
  for (const EditCommand& c : editCommands) {
    QAction* a = editMenu_->addAction(QString::fromLatin1(c.caption));
    a->setShortcut(c.key);
    connect(a, &QAction::triggered, this, c.run);
    editItems.emplace_back(a, c.enabled);
  }
  // Greyed while the menu shows what applies now; enabled again afterwards, so the
  // shortcuts always reach the commands, which check for themselves.
  connect(editMenu_, &QMenu::aboutToShow, this, [editItems] {
    for (const auto& [action, enabled] : editItems) action->setEnabled(enabled());
  });
  connect(editMenu_, &QMenu::aboutToHide, this, [editItems] {
    for (const auto& item : editItems) item.first->setEnabled(true);
  });
  editMenu_->addSeparator();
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

// Captions compare with their '&' included, for example "Save &As...". The File and Edit menus are
// searched first, then every menu of the bar. The result is null when nothing matches.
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
  // Every activation repaints the panel. Only the first one does the start-up work.
  if (e->type() == QEvent::WindowActivate) FormActivate();
  // Not every window system activates a window as it appears (some only on the
  // first click): the start-up work of the first activation also follows the first show.
  if (e->type() == QEvent::Show && !activated_) QTimer::singleShot(0, this, [this] { FormActivate(); });
  return QMainWindow::event(e);
}

void TMainScreen::FormActivate() {
  // The update runs before the activated_ check, so it happens on every activation.
  panel_->update();
  if (activated_) return;
  // The flag is set first, so the activation events caused by the work below return right after
  // the repaint.
  activated_ = true;
  RestorePlacement(*this);
  // Letting the placement's resize and move events run first means the card is sized inside the
  // final window.
  QCoreApplication::processEvents();
  panel_->SetShape(lsRectangle);
  SetCardSizeFromInches();
  panel_->show();
  QCoreApplication::processEvents();
  // A file given on the command line wins. Without one, the most recent card opens, but only if it
  // still exists.
  if (!startFile_.isEmpty())
    OpenBCFile(QFileInfo(startFile_).absoluteFilePath());
  else if (!recentFiles_.isEmpty() && QFileInfo::exists(recentFiles_.first()))
    OpenBCFile(recentFiles_.first());
  SetChangesMade(false);
  QCoreApplication::processEvents();
  // The panel's change notification is connected only now, after the start-up load, and both
  // SetChangesMade calls make sure nothing that loading queued shows as an edit.
  panel_->LabelChangedEvent = [this](TGBasePanel*) { PanelChanged(); };
  SetChangesMade(false);
  suppressChanges_ = false;
  // The report printer is created only when a printer exists. The print commands check for null
  // before using it.
  printerAvailable_ = CheckPrinters(true);
  if (printerAvailable_) {
    // MainReportPrinter: the system's default printer, its paper and copies kept between jobs.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    mainReportPrinter_ = std::make_unique<TReportPrinter>(printer_.get());
    mainReportPrinter_->Title = QStringLiteral("Quillet");
  }
  Setbuttons();
}

void TMainScreen::HandOver(const QByteArray& message) {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  // Other messages only bring the window forward. "open /a/b.QLT" queues "/a/b.QLT".
  if (!message.startsWith("open ")) return;
  pendingOpens_.push_back(QString::fromUtf8(message.mid(5)));
  // The request may arrive inside any event loop: a dialog's, a menu's, or while a
  // command lets pending events run. It is taken up when a loop is about to wait
  // for more events with no dialog or menu open, which is the application's own.
  if (!idleConnection_)
    idleConnection_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                              &TMainScreen::RunHandOvers);
}

void TMainScreen::RunHandOvers() {
  // The connection is dropped once the queue is empty, so idle loops no longer call in.
  if (pendingOpens_.empty()) {
    disconnect(idleConnection_);
    idleConnection_ = {};
    return;
  }
  // handingOver_ stops re-entry: CheckSaveNeeded's message box and OpenBCFile's processEvents run
  // loops that emit aboutToBlock again. The queue waits for start-up and for no modal dialog or
  // popup.
  if (handingOver_ || !activated_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  handingOver_ = true;
  while (!pendingOpens_.empty()) {
    const QString path = pendingOpens_.front();
    pendingOpens_.pop_front();
    // A request the user cancels at "Save changes?" is dropped, and the next request asks again.
    if (CheckSaveNeeded()) OpenBCFile(path);
  }
  handingOver_ = false;
}

void TMainScreen::SetCardSizeFromInches() {
  const float zoom = panel_->Zoom();
  // The layout's pixel size is the card's real size, so it is set at 100% and the zoom is applied
  // again afterwards.
  if (zoom != 1.0f) panel_->SetZoom(1.0f);
  panel_->resize(CardSizeInPixels(preferences_.Layout, ScreenPixelsPerInch()));
  if (zoom != 1.0f) panel_->SetZoom(zoom);
  // The plus 20 and plus 16 match the 10 and 8 pixel offset of the panel on its canvas.
  panel_->parentWidget()->resize(panel_->width() + 20, panel_->height() + 16);
  panel_->update();
}

void TMainScreen::SetPanelPersonalInfo() {
  // The panel gets its own copy of each personal field. After an edit, this copy is refreshed.
  for (int i = 0; i < kPersonalFieldCount; ++i) panel_->PersonalInfo()[size_t(i)] = preferences_.PersonalInfo[size_t(i)];
}

void TMainScreen::EditPersonalInformation() {
  if (::EditPersonalInformation(preferences_)) SetPanelPersonalInfo();
}

void TMainScreen::ChangeCardLayout1Click() {
  // The preferences are reread so that the dialog starts from what is stored, even if another part
  // of the program wrote them.
  preferences_ = LoadPreferences();
  preferences_.DefaultFont.ApplyTo(*panel_->Font());
  SetDefaultFontCaption();
  TPreferences edited = preferences_;
  if (!EditCardLayout(this, edited.Layout)) return;
  // The font is saved together with the layout, since SavePreferences writes the whole record.
  edited.DefaultFont = TDefaultFont::From(*panel_->Font());
  // A layout that cannot be stored is not used either, so screen and file agree.
  if (!Guarded([&] { SavePreferences(edited); })) return;
  preferences_ = edited;
  SetCardSizeFromInches();
}

void TMainScreen::mnuPrinterFineTuningClick() {
  // The edit goes on a copy, and preferences_ changes only after the save succeeds.
  TFineTuning tuning = preferences_.FineTuning;
  if (!EditFineTuning(this, tuning)) return;
  TPreferences edited = preferences_;
  edited.FineTuning = tuning;
  edited.DefaultFont = TDefaultFont::From(*panel_->Font());
  if (Guarded([&] { SavePreferences(edited); })) preferences_ = edited;
}

// ---- printing ----

void TMainScreen::mnuPrintClick() {
  if (!mainReportPrinter_) return;
  toPrinter_ = true;
  mainReportPrinter_->SetPaperSize(preferences_.Layout.Papersize, 0, 0);
  outlineOnly_ = false;
  // Returning false cancels printing. The paper size was already set for the dialog to show.
  if (!DoPageSetup(this, preferences_.Layout, selectedCards_, *mainReportPrinter_)) return;
  mainReportPrinter_->UpdateMetrics();
  QCoreApplication::processEvents();
  const double bottom = mainReportPrinter_->BottomUnprintable();
  // The warning appears only when the printer cannot print at the bottom and a selected card would
  // reach that strip. Its check box can switch it off for good.
  if (preferences_.ShowBottomMarginWarning && BottomMarginWarningNeeded(bottom, selectedCards_, preferences_.Layout)) {
    TWarnBottomMargin warning(this);
    CenterOnMainWindow(warning);
    warning.SetBottomStrip(bottom);
    const int result = Ui::Get().Exec(warning);
    // The "don't show" choice is saved even when the user then cancels printing.
    if (warning.DontShowCheck()->isChecked()) {
      TPreferences edited = preferences_;
      edited.ShowBottomMarginWarning = false;
      edited.DefaultFont = TDefaultFont::From(*panel_->Font());
      if (Guarded([&] { SavePreferences(edited); })) preferences_ = edited;
    }
    if (result == QDialog::Rejected) return;
  }
  DoPrint();
}

void TMainScreen::mnuPreviewClick() {
  toPrinter_ = false;
  if (mainReportPrinter_) mainReportPrinter_->SetPaperSize(preferences_.Layout.Papersize, 0, 0);
  outlineOnly_ = false;
  DoPrint();
}

void TMainScreen::mnuPrinterSetupClick() {
  if (mainReportPrinter_) RunPrinterSetup(this, *mainReportPrinter_);
}

void TMainScreen::mnuPrintOutlineTestPageClick() {
  if (!mainReportPrinter_) return;
  toPrinter_ = true;
  outlineOnly_ = true;
  if (RunPrintDialog(this, *mainReportPrinter_)) DoPrint();
}

// The request is a snapshot of the current settings, taken at the time of the call. ToPrinter and
// OutlineOnly were set by the command that led here.
void TMainScreen::DoPrint() {
  TPrintRequest request;
  request.Layout = preferences_.Layout;
  request.FineTuning = preferences_.FineTuning;
  request.SelectedCards = selectedCards_;
  request.BackgroundArtFile = backgroundArtFile_;
  request.ToPrinter = toPrinter_;
  request.OutlineOnly = outlineOnly_;
  ::DoPrint(this, *panel_, mainReportPrinter_.get(), request);
}

void TMainScreen::mnuExportPdfClick() {
  // The proposal is derived from the open card's file name. The extension and overwrite check are
  // left to the save dialog.
  const QString proposed = DefaultPdfName(currentFile_);
  FileDialogOptions o;
  o.title = QStringLiteral("Export PDF");
  o.folder = QFileInfo(proposed).path();
  o.fileName = QFileInfo(proposed).fileName();
  o.filter = QStringLiteral("PDF File|*.pdf");
  o.defaultExtension = QStringLiteral("pdf");
  o.confirmOverwrite = true;
  const QString chosen = Ui::Get().SaveFileName(this, o);
  if (chosen.isEmpty()) return;
  TPrintRequest request;
  request.Layout = preferences_.Layout;
  request.FineTuning = preferences_.FineTuning;
  request.SelectedCards = selectedCards_;
  request.BackgroundArtFile = backgroundArtFile_;
  // As many pages as a preview shows.
  int pages = 1;
  if (mainReportPrinter_) {
    // The printer's copy count becomes the number of pages in the PDF, and the printer is left
    // with one copy.
    pages = mainReportPrinter_->Copies;
    mainReportPrinter_->Copies = 1;
  }
  ExportPdf(this, *panel_, request, chosen, pages);
}

void TMainScreen::PanelChanged() {
  // Changes made while suppressChanges_ is set, during loads, zooms and start-up, are not counted.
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
  // A new edit means an earlier answer given at session end no longer covers it, so closing asks
  // again.
  if (value) endAnswered_ = false;
  cancelButton_->setVisible(value);
  // The button reads "Save As" while the card has no file, which matches SavebuttonClick's choice.
  saveButton_->setText(currentFile_.isEmpty() ? QStringLiteral("Save As") : QStringLiteral("Save"));
  saveButton_->setVisible(value);
  mnuSave_->setEnabled(!currentFile_.isEmpty());
}

void TMainScreen::Setbuttons() {
  mnuSave_->setEnabled(!currentFile_.isEmpty());
  setWindowTitle(currentFile_.isEmpty() ? QStringLiteral("Quillet")
                                        : QStringLiteral("Quillet - ") + QFileInfo(currentFile_).fileName());
  // The print commands need a printer and the print job that runs them; Preview
  // and Export PDF run the job without a printer.
  const std::function<void()>* commands[] = {&printCommands_.Print,        &printCommands_.Preview,
                                             &printCommands_.PrinterSetup, &printCommands_.FineTuning,
                                             &printCommands_.OutlineTestPage, &printCommands_.ExportPdf};
  // Print, printer setup, fine tuning and the outline page need a printer; Preview and Export PDF
  // do not. An item is also greyed while its function is empty.
  const bool needsPrinter[] = {true, false, true, true, true, false};
  for (size_t i = 0; i < printActions_.size(); ++i)
    printActions_[i]->setEnabled((printerAvailable_ || !needsPrinter[i]) && *commands[i]);
  // The bottom buttons follow the Print and Preview items, which are entries 0 and 1 of
  // printActions_.
  printButton_->setEnabled(printActions_[0]->isEnabled());
  previewButton_->setEnabled(printActions_[1]->isEnabled());
}

void TMainScreen::SetPrintCommands(TPrintCommands commands) {
  // The buttons are refreshed at once, because a replacement may leave some commands empty.
  printCommands_ = std::move(commands);
  Setbuttons();
}

// ---- file commands ----

QString TMainScreen::CardFolder() const { return ApplicationPath(QStringLiteral("saved")); }

// Only Exception is caught. It is reported in a message box and turns into false, so callers can
// skip what depends on the command.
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
  // n = 10001 gives "BC0001.QLT", and each later n takes its last four digits. The first name not
  // yet in the folder is used. If every name tried exists, the result is empty, and Save As falls
  // back to "BC1.QLT".
  for (int n = 10001; n <= 99999; ++n) {
    const QString name = QStringLiteral("BC%1.QLT").arg(QString::number(n).right(4));
    if (!QFileInfo::exists(QDir(folder).filePath(name))) return name;
  }
  return QString();
}

// The card file is written first and its companion after it, so background art is stored only next
// to a card that saved.
void TMainScreen::SaveBCFile(const QString& name) {
  panel_->SaveCardFile(name);
  SaveCompanion(name, backgroundArtFile_);
}

void TMainScreen::mnuSaveClick() {
  // Stray objects are removed before any save path, including the beep for a card without a file.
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
  // A card with a file proposes its own name. A new card gets the first free BC name in the card
  // folder.
  const QString proposed = currentFile_.isEmpty() ? ProposedCardName(o.folder) : QFileInfo(currentFile_).fileName();
  if (!proposed.isEmpty()) o.fileName = proposed;
  o.filter = QStringLiteral("QLT File|*.QLT");
  o.defaultExtension = QStringLiteral("QLT");
  o.confirmOverwrite = true;
  const QString chosen = Ui::Get().SaveFileName(this, o);
  if (!chosen.isEmpty()) {
    // If the save fails, the previous name is restored, so the window never names a file that was
    // not written.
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
  // true means the caller may discard the card: there were no changes, the user chose No, or the
  // save succeeded.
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
  // For a card with a file, a failed save keeps the card open and answers false.
  if (!Guarded([&] { SaveBCFile(currentFile_); })) return false;
  SetChangesMade(false);
  return true;
}

void TMainScreen::OpenBCFile(QString name) {
  // Clearing and loading fire panel change notifications, and the suppression keeps them from
  // marking the card changed.
  suppressChanges_ = true;
  // The old card's objects and background art are removed before loading, so a failed load leaves
  // an empty card.
  panel_->ClearObjects();
  backgroundArtFile_.clear();
  panel_->ClearColorPicture();
  try {
    panel_->hide();
    // The panel stays hidden while its objects are rebuilt, and it is shown again here or in the
    // catch.
    panel_->LoadCardFile(name);
    panel_->show();
    currentFile_ = name;
    // Only a card that loaded is added to the recent list and becomes currentFile_.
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
    // A failed load clears whatever was partly loaded and keeps the previous currentFile_.
    panel_->ClearObjects();
    panel_->show();
    ShowInformation(QStringLiteral("Unable to open ") + name + QStringLiteral(". Possibly corrupted, posibly not a QLT file"));
  }
  SetChangesMade(false);
  // Change notifications already queued are processed while still suppressed, so they cannot count
  // as edits.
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
  // The extension is compared without regard to case, so ".qlt" and ".QLT" are both accepted.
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
    // A missing file is removed from the list and the list is saved. The menu is rebuilt, which
    // deletes the triggering action later, and that is why the path was copied above.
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
  // A new card is an empty panel without a file or background art. The suppression keeps the
  // clearing from counting as an edit.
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
  // A card with a file is reloaded from disk. A new card stays empty.
  if (!currentFile_.isEmpty()) OpenBCFile(currentFile_);
  SetChangesMade(false);
  panel_->update();
}

void TMainScreen::Delete1Click() {
  const QString chosen = ChooseCardFile(QStringLiteral("Delete Business Card"));
  if (chosen.isEmpty()) return;
  if (!Ui::Get().Confirm(this, QStringLiteral("Delete ") + chosen + QStringLiteral("?"), QStringLiteral("CONFIRM"),
                         QStringLiteral("Delete")))
    return;
  const QFileInfo deleted(chosen);
  // QFileInfo equality compares the files themselves, so different spellings of the same path
  // still match.
  const bool openCard = !currentFile_.isEmpty() && deleted == QFileInfo(currentFile_);
  QStringList recent = recentFiles_;
  // Every recent entry that names the deleted file is removed, whatever its spelling.
  recent.removeIf([&deleted](const QString& entry) { return QFileInfo(entry) == deleted; });
  QFile::remove(chosen);
  DeleteCompanion(chosen);
  // The list is saved and the menu rebuilt only when an entry was actually removed.
  if (recent != recentFiles_) {
    recentFiles_ = recent;
    Guarded([&] { SaveRecentFiles(recentFiles_); });
    RebuildRecentFilesMenu();
  }
  if (openCard) {
    // The objects stay as a new card that has not been saved, so that no Save
    // quietly writes the deleted file back.
    currentFile_.clear();
    SetChangesMade(true);
    Setbuttons();
  }
}

void TMainScreen::AddRecentFile(const QString& path) {
  recentFiles_ = WithRecentFile(recentFiles_, path);
  Guarded([&] { SaveRecentFiles(recentFiles_); });
  RebuildRecentFilesMenu();
}

void TMainScreen::RebuildRecentFilesMenu() {
  // deleteLater is used because this may run from a recent item's own triggered signal.
  for (QAction* a : recentActions_) {
    fileMenu_->removeAction(a);
    a->deleteLater();
  }
  recentActions_.clear();
  recentSeparator_->setVisible(!recentFiles_.isEmpty());
  for (int i = 0; i < recentFiles_.size(); ++i) {
    const QString path = recentFiles_[i];
    // The first entry reads "&1 /path/card.QLT", so its number is also its accelerator.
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
  // The selection handles are cleared because they would no longer match the scaled objects.
  panel_->Handles()->ClearSelection();
  // In single precision five steps up from 1.0 end slightly above 1.5, so zooming
  // stops at 150 % going up and at 100 % going down.
  const float zoom = panel_->Zoom();
  if (direction > 0 && !(zoom > 1.5f)) panel_->SetZoom(zoom + kZoomStep);
  if (direction < 0 && !(zoom < 1.1f)) panel_->SetZoom(zoom - kZoomStep);
  // Example: 1.1f × 100 rounds to 110, so the caption shows whole percents.
  zoomCaption_->setText(QStringLiteral("%1%").arg(std::lround(panel_->Zoom() * 100.0f)));
  panel_->parentWidget()->resize(panel_->width() + 20, panel_->height() + 16);
  QCoreApplication::processEvents();
  suppressChanges_ = false;
}

bool TMainScreen::FormKeyDown(QKeyEvent* e) {
  QScrollBar* bar = scrollBox_->verticalScrollBar();
  switch (e->key()) {
    // Page Up and Page Down move by the scroll bar's single step, not by a page.
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: break;
  }
  // The panel and its handles handle their own keys; from anywhere else in the
  // window the keys still reach the card.
  QWidget* focus = QApplication::focusWidget();
  // Keys whose focus is on the panel or inside it are left to the panel's own handling.
  const bool onCard = focus && (focus == panel_ || panel_->isAncestorOf(focus));
  // Only the first press is forwarded, so holding a key does not repeat it on the card.
  if (!onCard && !e->isAutoRepeat()) panel_->PanelKeyDown(e->key(), e->modifiers());
  return false;
}

bool TMainScreen::FormKeyUp(QKeyEvent* e) {
  // The plus and minus keys of the keypad and of the main keyboard ("=" is the
  // plus key unshifted); Alt combinations belong to the menus.
  if (e->modifiers() & Qt::AltModifier) return false;
  // Zoom is handled on key release, so a held key zooms once.
  switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomSpinnerUpClick(); return true;
    case Qt::Key_Minus: ZoomSpinnerDownClick(); return true;
    default: return false;
  }
}

bool TMainScreen::WheelZoom(QWheelEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  // A wheel notch is 120; finer wheels and touch pads send parts of one.
  wheelZoom_ += e->angleDelta().y();
  // Example: two half notches of 60 add up to 120, which gives one step up. Whatever is left over
  // waits for the next event, and a full reverse notch gives one step down.
  for (; wheelZoom_ >= 120; wheelZoom_ -= 120) ZoomSpinnerUpClick();
  for (; wheelZoom_ <= -120; wheelZoom_ += 120) ZoomSpinnerDownClick();
  return true;
}

bool TMainScreen::eventFilter(QObject* watched, QEvent* e) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // A key event travels up from the focus widget to its parents and passes this filter at each
  // one. Handling it only at the focus widget acts on each key once, and only in this window.
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && widget && widget->window() == this &&
      widget == QApplication::focusWidget()) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress ? FormKeyDown(key) : FormKeyUp(key)) return true;
  }
  // Ctrl+wheel over the desk or the card zooms and is consumed. A plain wheel falls through and
  // scrolls.
  if (e->type() == QEvent::Wheel && widget &&
      (widget == scrollBox_->viewport() || scrollBox_->viewport()->isAncestorOf(widget)) &&
      WheelZoom(static_cast<QWheelEvent*>(e)))
    return true;
  // A press on the grey desk, the viewport or the canvas clears the selection. The event still
  // continues to its target.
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
  // A cancelled dialog keeps the font. The caption and the preferences are still written again.
  if (Ui::Get().ChooseFont(this, chosen, false)) panel_->Font()->Assign(chosen);
  SetDefaultFontCaption();
  preferences_.DefaultFont = TDefaultFont::From(*panel_->Font());
  // The font is saved at once, because it is a preference and not part of the card.
  Guarded([&] { SavePreferences(preferences_); });
}

void TMainScreen::SetBackgroundArt() {
  // New, changed or removed background art counts as an unsaved change to the card.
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
  // A save that is refused or fails keeps the session from ending.
  if (!CheckSaveNeeded()) return false;
  endAnswered_ = true;
  return true;
}

void TMainScreen::closeEvent(QCloseEvent* e) {
  // After the session-end question was answered, closing does not ask again. Any later edit clears
  // endAnswered_ in SetChangesMade.
  if (!endAnswered_ && !CheckSaveNeeded()) {
    e->ignore();
    return;
  }
  // A failed placement save is reported but does not stop the window from closing.
  Guarded([&] { SavePlacement(*this); });
  e->accept();
  hide();
}
