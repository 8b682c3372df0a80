#pragma once
// The main window: the card panel in a grey scroll box, the drawing tools, zoom,
// the command buttons and menus, and the state that outlives one card (file name,
// unsaved changes, preferences, recent files).
#include <QMainWindow>
#include <array>
#include <deque>
#include <memory>

#include "app/settings.h"
#include "platform/component.h"
#include "surface/business_card_panel.h"

class QAbstractButton;
class QAction;
class QPrinter;
class TReportPrinter;
class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWheelEvent;

class TMainScreen : public QMainWindow {
  Q_OBJECT

 public:
  // startFile: a card to open instead of the most recent one.
  explicit TMainScreen(const QString& startFile = QString());
  ~TMainScreen() override;

  TGBusinessCardPanel32* BusinessCardPanel() const { return panel_; }
  QScrollArea* ScrollBox1() const { return scrollBox_; }
  TComponent* ObjectOwner() { return &objectOwner_; }

  // State.
  bool ChangesMade() const { return changesMade_; }
  bool SuppressChanges() const { return suppressChanges_; }
  QString CurrentFile() const { return currentFile_; }
  QString BackgroundArtFile() const { return backgroundArtFile_; }
  bool PrinterAvailable() const { return printerAvailable_; }
  const QStringList& RecentFiles() const { return recentFiles_; }
  const TPreferences& Preferences() const { return preferences_; }
  bool FirstActivationDone() const { return activated_; }

  // File commands.
  void New1Click();
  void Open1Click();
  void OpenRecent(const QString& path);
  void mnuSaveClick();
  void mnuSaveAsClick();
  void SavebuttonClick();
  void CancelbuttonClick();
  void Delete1Click();
  void OpenBCFile(QString name);  // by value: the name may come from the recent-files list it changes
  void SaveBCFile(const QString& name);
  // Asks "Save changes?" (Yes, No, Cancel) when the card has unsaved changes and
  // saves on Yes. False when the user cancelled, or the save did not happen (a
  // cancelled Save As, a failed write): the command that asked must not go on.
  bool CheckSaveNeeded();
  void SetChangesMade(bool value);
  void Setbuttons();
  // The first "BC" + four digits + ".QLT" not in the card folder.
  static QString ProposedCardName(const QString& folder);

  // What the print commands run. A command without a function stays disabled;
  // without a printer found at the first activation only Preview and Export PDF,
  // which need none, are offered.
  struct TPrintCommands {
    std::function<void()> Print, Preview, PrinterSetup, FineTuning, OutlineTestPage, ExportPdf;
  };
  void SetPrintCommands(TPrintCommands commands);

  // A later start of the program hands its request to this window: "activate"
  // brings the window forward, "open " + path also opens that card. The opening
  // waits until no dialog, message box or menu is open and the event loop is idle,
  // so a card is never swapped under a dialog that edits one of its objects.
  void HandOver(const QByteArray& message);

  // Window commands.
  void FormActivate();
  void ZoomSpinnerUpClick();
  void ZoomSpinnerDownClick();
  void ScrollBox1Click();
  void mnuDefaultFontClick();
  void SetDefaultFontCaption();
  void CloseButtonClick();
  // The desktop session is ending (logout): the same question as closing; false
  // keeps the program, and the session, going.
  bool QueryEndSession();
  void SelectTool(TLPanelState tool);
  void SetPanelPersonalInfo();
  void SetBackgroundArt();
  void EditPersonalInformation();
  void ChangeCardLayout1Click();
  void mnuPrinterFineTuningClick();

  // Print commands.
  void mnuPrintClick();
  void mnuPreviewClick();
  void mnuPrinterSetupClick();
  void mnuPrintOutlineTestPageClick();
  void mnuExportPdfClick();
  // Runs one job with the current flags (ToPrinter, OutlineOnly).
  void DoPrint();
  // The printer engine that keeps the printer, its paper and the copies count
  // between jobs; null when no printer was found.
  TReportPrinter* MainReportPrinter() const { return mainReportPrinter_.get(); }
  TSelectedCards& SelectedCards() { return selectedCards_; }
  bool ToPrinter() const { return toPrinter_; }
  bool OutlineOnly() const { return outlineOnly_; }

  // Controls the tests and other windows reach.
  QToolButton* ToolButton(TLPanelState tool) const { return toolButtons_[tool]; }
  QToolButton* ShowGridButton() const { return showGridButton_; }
  QToolButton* SnapToGridButton() const { return snapButton_; }
  QLabel* ZoomCaption() const { return zoomCaption_; }
  QToolButton* ZoomUpButton() const { return zoomUp_; }
  QToolButton* ZoomDownButton() const { return zoomDown_; }
  QPushButton* Savebutton() const { return saveButton_; }
  QPushButton* Cancelbutton() const { return cancelButton_; }
  QPushButton* PrintButton() const { return printButton_; }
  QPushButton* Previewbutton() const { return previewButton_; }
  QPushButton* Helpbutton() const { return helpButton_; }
  QAbstractButton* MouseHelpButton() const { return mouseHelpButton_; }
  QPushButton* CloseButton() const { return closeButton_; }
  QAction* MenuAction(const QString& caption) const;
  QMenu* FileMenu() const { return fileMenu_; }

  // Keys seen before the focused control: page scrolling, zoom with plus and minus.
  bool FormKeyDown(QKeyEvent* event);
  bool FormKeyUp(QKeyEvent* event);
  // Ctrl with the mouse wheel over the card zooms.
  bool WheelZoom(QWheelEvent* event);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void BuildToolBar();
  void BuildBottomBar();
  void BuildMenus();
  void RebuildRecentFilesMenu();
  void AddRecentFile(const QString& path);
  void SetCardSizeFromInches();
  void StepZoom(int direction);
  void PanelChanged();
  void RunHandOvers();
  void DroppedObject();
  void ShowAbout();
  QString CardFolder() const;
  // The open dialog of Open and Delete, with the extension check; empty when
  // cancelled or refused.
  QString ChooseCardFile(const QString& title);
  // Runs a command that may fail with a stream or file error and shows the error.
  bool Guarded(const std::function<void()>& command);

  TComponent objectOwner_{nullptr};  // owns every card object
  TGBusinessCardPanel32* panel_ = nullptr;
  QScrollArea* scrollBox_ = nullptr;
  std::array<QToolButton*, 12> toolButtons_{};
  QButtonGroup* toolGroup_ = nullptr;
  QToolButton* showGridButton_ = nullptr;
  QToolButton* snapButton_ = nullptr;
  QToolButton* backgroundArtButton_ = nullptr;
  QToolButton* zoomUp_ = nullptr;
  QToolButton* zoomDown_ = nullptr;
  QLabel* zoomCaption_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QPushButton* previewButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  QAbstractButton* mouseHelpButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction* mnuSave_ = nullptr;
  QAction* mnuDefaultFont_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  // The six print menu items, in the order of TPrintCommands.
  std::vector<QAction*> printActions_;
  TPrintCommands printCommands_;
  std::vector<QAction*> recentActions_;

  TPreferences preferences_;
  QStringList recentFiles_;
  TSelectedCards selectedCards_ = AllCardsSelected();  // SelectedCards, one flag per position
  QString currentFile_;
  QString backgroundArtFile_;
  QString startFile_;
  bool changesMade_ = false;
  bool suppressChanges_ = true;
  bool printerAvailable_ = false;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<TReportPrinter> mainReportPrinter_;  // MainReportPrinter, on printer_
  bool toPrinter_ = true;
  bool outlineOnly_ = false;
  bool activated_ = false;
  // The user answered the save question for a session that is ending; closing then
  // asks no second time unless the card changed since.
  bool endAnswered_ = false;
  // Cards handed over by later starts, waiting for the event loop to be idle.
  std::deque<QString> pendingOpens_;
  QMetaObject::Connection idleConnection_;
  bool handingOver_ = false;
  int wheelZoom_ = 0;  // wheel turned with Ctrl, not yet a whole step
};
