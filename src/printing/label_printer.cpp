/*
 * Runs one print, preview or export job inside a small modal status window, and holds the warning
 * about a printer's bottom margin. The constructor builds the window and sets Job's flags from the
 * kind. Showing the window queues FormActivate, which wires the engine's and the job's text
 * callbacks to the two labels and runs Job synchronously while pumping events, so the button can
 * still be pressed during the run. Afterwards FormActivate turns the button into OK under the
 * closing message. CancelButtonClick serves both phases, the destructor detaches the callbacks
 * that capture the window, and BottomMarginWarningNeeded decides whether TWarnBottomMargin is due
 * at all.
 */
#include "printing/label_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/exceptions.h"
#include "platform/help_hooks.h"
#include "platform/ui.h"
#include "report/report_base.h"

using namespace MessageBoxFlags;

TLabelPrinter::TLabelPrinter(TKind kind, TBaseReport& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), kind_(kind), engine_(engine) {
  setObjectName(QStringLiteral("LabelPrinter"));
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("RStatusLabel"));
  statusLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  statusLabel_->setMinimumSize(300, 70);
  extraLabel_ = new QLabel(this);
  extraLabel_->setObjectName(QStringLiteral("Extralabel"));
  extraLabel_->setAlignment(Qt::AlignCenter);
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName(QStringLiteral("CancelButton"));
  cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  cancelButton_->setDefault(true);
  connect(cancelButton_, &QPushButton::clicked, this, &TLabelPrinter::CancelButtonClick);

  auto* column = new QVBoxLayout(this);
  column->addWidget(statusLabel_, 1);
  column->addWidget(extraLabel_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancelButton_);
  row->addStretch();
  column->addLayout(row);
  column->setSizeConstraint(QLayout::SetFixedSize);

  switch (kind_) {
    case lpPrint:
      setWindowTitle(QStringLiteral("Print Status"));
      cancelButton_->setText(QStringLiteral("Cancel"));
      break;
    case lpPreview:
      setWindowTitle(QStringLiteral("Preview Status"));
      cancelButton_->setText(QStringLiteral("Stop"));
      break;
    case lpExport:
      setWindowTitle(QStringLiteral("Export Status"));
      cancelButton_->setText(QStringLiteral("Stop"));
      break;
  }
  // Only a preview keeps the output off the printer and draws card outlines; an export runs with
  // ToPrinter set, just like a print.
  Job.ToPrinter = kind_ != lpPreview;
  Job.CardOutlines = kind_ == lpPreview;
}

TLabelPrinter::~TLabelPrinter() {
  // StatusLabel holds a lambda capturing this, set in FormActivate; clearing it and the two print
  // hooks keeps the engine from calling into a destroyed window.
  engine_.StatusLabel = nullptr;
  engine_.OnBeforePrint = nullptr;
  engine_.OnPrint = nullptr;
}

bool TLabelPrinter::Aborted() const { return engine_.Aborted(); }

// Picks by kind and then by outcome, with abort checked first, so an aborted run never gets the
// complex-objects note; export ignores complexObjects entirely. A kind outside the enum gives an
// empty string.
QString TLabelPrinter::ClosingMessage(TKind kind, bool aborted, bool complexObjects) {
  switch (kind) {
    case lpPrint:
      if (aborted) return QStringLiteral("\rBusiness Card Print Canceled!");
      if (complexObjects)
        return QStringLiteral(
            "Print job completed and sent to printer!\r\rNote: this design contains complex shapes or text.\rPlease be "
            "patient while the printer produces its\routput...");
      return QStringLiteral("Print job completed and sent to printer!");
    case lpPreview:
      if (aborted) return QStringLiteral("\rBusiness Card Preview Canceled!");
      if (complexObjects)
        return QStringLiteral(
            "Business Card preview ready to view!\r\rNote: This design contains complex shapes or text.\rPlease be "
            "patient while the previewer prepares\rthe viewing page");
      return QStringLiteral("\rBusiness Card preview ready!");
    case lpExport:
      if (aborted) return QStringLiteral("\rBusiness Card Export Canceled!");
      return QStringLiteral("\rBusiness Card PDF file written!");
  }
  return QString();
}

void TLabelPrinter::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window is on the screen before the job starts.
  if (!activated_) QTimer::singleShot(0, this, &TLabelPrinter::FormActivate);
}

void TLabelPrinter::FormActivate() {
  // showEvent queues this on every show until the flag is set, so hiding and reshowing the window
  // never starts the job a second time.
  if (activated_) return;
  activated_ = true;
  switch (kind_) {
    case lpPrint: setWindowTitle(QStringLiteral("Print Status ")); break;
    case lpPreview: setWindowTitle(QStringLiteral("Preview Status")); break;
    case lpExport: setWindowTitle(QStringLiteral("Export Status")); break;
  }
  // The engine writes through StatusLabel and the job through Extralabel. PendingMessages lets the
  // job hand control to the event loop while it works, which is the only way a click reaches
  // CancelButtonClick while Run is executing.
  engine_.StatusLabel = [this](const QString& text) { statusLabel_->setText(text); };
  Job.Extralabel = [this](const QString& text) { extraLabel_->setText(text); };
  Job.PendingMessages = [] { QCoreApplication::processEvents(); };

  // running_ is true only while Run executes; CancelButtonClick ignores clicks outside that span
  // unless the run has finished.
  running_ = true;
  // Errors of these three kinds end the run with their text in error_ and still lead to the
  // closing state below; any other exception leaves running_ set and propagates out of the timer
  // slot.
  try {
    Job.Run(engine_);
  } catch (const EReportError& e) {
    error_ = e.Message();
  } catch (const Exception& e) {
    error_ = e.Message();
  } catch (const std::exception& e) {
    error_ = QString::fromLocal8Bit(e.what());
  }
  running_ = false;
  finished_ = true;

  // Events still queued from the run are handled before the button changes meaning; from here on
  // finished_ makes any click close the window.
  QCoreApplication::processEvents();
  extraLabel_->clear();
  cancelButton_->setText(QStringLiteral("OK"));
  cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  // The closing message goes through the engine's status format, so it appears in the same label
  // the run used. Aborted is read after the run, so a cancel made during it picks the canceled
  // text.
  engine_.StatusFormat = ClosingMessage(kind_, engine_.Aborted(), ComplexObjects);
  engine_.UpdateStatus();
  // The run is over; the window stays until its button is pressed.
  if (!error_.isEmpty())
    Ui::Get().MessageBox(this, error_, QStringLiteral("Quillet"), MB_OK | MB_ICONERROR);
}

void TLabelPrinter::CancelButtonClick() {
  // Once the run is finished, the button and Escape (through reject) close the window with accept.
  if (finished_) {
    accept();
    return;
  }
  // Clicks before the job starts are ignored, including those in the gap between show and the
  // queued FormActivate.
  if (!running_) return;
  // A print asks first and leaves the job's StopRequested untouched; only the engine is aborted,
  // and only on Yes.
  if (kind_ == lpPrint) {
    if (Ui::Get().MessageBox(this, QStringLiteral("Cancel Business Card Printing?"), QStringLiteral("Information"),
                             MB_YESNO | MB_ICONINFORMATION) == IDYES)
      engine_.Abort();  // the spooled document is then never handed to the printer
    return;
  }
  // Preview and export stop without asking: the job is told to stop and the engine aborts.
  // processEvents repaints the cancelling text before control returns to the running job.
  Job.StopRequested = true;
  engine_.Abort();
  engine_.StatusFormat = QStringLiteral("\rCancelling...!");
  engine_.UpdateStatus();
  QCoreApplication::processEvents();
}

// Escape ends in reject, so it acts exactly like the button: it cannot close the window during a
// run.
void TLabelPrinter::reject() { CancelButtonClick(); }

// ---- the bottom-margin warning --------------------------------------------------------------

TWarnBottomMargin::TWarnBottomMargin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("WarnBottomMargin"));
  setWindowTitle(QStringLiteral("ALERT"));
  auto label = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setMinimumWidth(380);
    return l;
  };
  botMarg_ = label(QStringLiteral("Business Cards need to print to within 0.5 inches of the bottom, but the current "
                                  "printer has a bottom margin setting of :"),
                   "BotMarg");
  difference_ = label(QStringLiteral("This could result in the bottom of the last two business cards being cut off by "
                                     "approximately:"),
                      "Difference");
  QLabel* advice = label(QStringLiteral("If your printer driver supports it, you could change the bottom margin to 0.5 "
                                        "inches. Otherwise, you should design your cards so that the bottom portion of "
                                        "the cards is not used."),
                         "Label3");
  QLabel* note = label(QStringLiteral("(Note: some printers, including some of the HP Deskjet series, cannot print "
                                      "beyond a 0.66 inch bottom margin)"),
                       "Label4");
  dontShow_ = new QCheckBox(QStringLiteral("Don't show this warning again"), this);
  dontShow_->setObjectName(QStringLiteral("DontShowCheck"));

  auto* ok = new QPushButton(QStringLiteral("Continue"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel Printing"), this);
  cancel->setObjectName(QStringLiteral("Cancelbutton"));
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Helpbutton"));
  for (QPushButton* b : {cancel, help}) b->setAutoDefault(false);
  QAbstractButton* whatsThis = NewWhatsThisButton(this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpContext); });
  AddWhatsThisHelp(dontShow_, QStringLiteral("Tick this and the warning is not shown again before printing."),
                   kHelpContext);
  AddWhatsThisHelp(ok, QStringLiteral("Prints the cards all the same."), kHelpContext);
  AddWhatsThisHelp(cancel, QStringLiteral("Prints nothing."), kHelpContext);
  AddWhatsThisHelp(help, QStringLiteral("Opens the help for this window."), kHelpContext);

  auto* column = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{botMarg_, difference_, advice, note, dontShow_}) column->addWidget(w);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addWidget(whatsThis);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
}

// Appends to the labels' current text, so each call adds another figure; call it once per dialog.
// Example: 0.75 ends the labels with "0.750 inches" and "0.250 inches".
void TWarnBottomMargin::SetBottomStrip(double inches) {
  const auto fixed = [](double v) { return QString::number(v, 'f', 3); };
  botMarg_->setText(botMarg_->text() + QLatin1Char(' ') + fixed(inches) + QStringLiteral(" inches"));
  difference_->setText(difference_->text() + QLatin1Char(' ') + fixed(inches - kNeededBottom) +
                       QStringLiteral(" inches"));
}

bool BottomMarginWarningNeeded(double bottomStrip, const TSelectedCards& cards, const TCardLayout& layout) {
  // Written as a negated comparison so that a NaN strip also returns false; a strip of exactly 0.5
  // inches does not warn.
  if (!(bottomStrip > TWarnBottomMargin::kNeededBottom)) return false;
  // Across and Down are clamped into the grid's limits, so even an out-of-range layout indexes a
  // real bottom row.
  const int across = std::clamp(layout.Across, 1, TCardLayout::kMaxAcross);
  const int down = std::clamp(layout.Down, 1, TCardLayout::kMaxDown);
  // The bottom row starts at index (down - 1) * across; with 2 across and 5 down that gives
  // indices 8 and 9. One unselected position there is enough to skip the warning.
  for (int c = 0; c < across; ++c)
    if (!cards[size_t((down - 1) * across + c)]) return false;
  return true;
}
