#pragma once
// The engines a sheet job runs on besides the recording: a PDF file at 1200 dpi, and
// a system printer reached through a PDF of the whole job.
#include <QString>
#include <QStringList>
#include <memory>

#include "report/report_printer.h"

class QPrinter;
class QTemporaryDir;

// Dots per inch of PDF output and of recordings made without a printer.
constexpr int kPdfResolution = 1200;

// A PDF printer writing fileName at 1200 dpi on the paper of the paper-size code
// (1 Letter, else A4), portrait, without margins: the whole sheet is the page.
std::unique_ptr<QPrinter> NewPdfPrinter(const QString& fileName, int papersize);

// The device a recording is laid out for when no printer is at hand: the paper of
// the paper-size code at 1200 dpi, printable to its edges.
TDeviceMetrics PaperMetrics(int papersize);

// Prints on a system printer by drawing the job into a PDF first and handing that
// to the printer's queue only when the run ended without an abort. A job on a CUPS
// queue cannot be taken back once drawing has started (Qt sends whatever was drawn
// when the document ends), so Cancel would still print part of the sheet; this way
// a cancelled job prints nothing. The PDF goes to the queue with the options Qt
// itself would send (paper, copies, collation, sides, the printer's own options).
class TSpooledReportPrinter : public TReportPrinter {
 public:
  explicit TSpooledReportPrinter(QPrinter* printer);  // not owned
  ~TSpooledReportPrinter() override;

  QPrinter* TargetPrinter() const { return target_; }
  // The printer's queue makes copies itself.
  int MaxCopies() const override;
  // The arguments of the "lp" command that hands pdf to the queue.
  QStringList SubmitArguments(const QString& pdf) const;
  // The document went to the queue.
  bool Submitted() const { return submitted_; }

 protected:
  void DeviceBeginDoc() override;
  void DeviceEndDoc() override;
  void DeviceAbort() override {}

 private:
  void Submit(const QString& pdf);
  QPrinter* target_;
  std::unique_ptr<QTemporaryDir> spool_;
  std::unique_ptr<QPrinter> pdf_;
  bool submitted_ = false;
};
