/*
 * Runs the shared sheet job inside the status window and wraps it for printing, previewing and PDF
 * export. RunLabelPrinter copies the request into the window's job and runs it on the given engine
 * while the card panel is held at full zoom. DoPrint picks the engine: a given one, a spooled PDF
 * engine on the main printer, or an in-memory recording that is then shown in the preview window.
 * WritePdfFile and ExportPdf write the export beside the target file and move it into place only
 * after a successful run.
 */
#include "printing/print_job.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/help_hooks.h"
#include "platform/ui.h"
#include "printing/preview_form.h"
#include "printing/print_engines.h"
#include "report/report_filer.h"
#include "report/report_printer.h"
#include "surface/business_card_panel.h"
#include "surface/zoom_scope.h"

namespace {
const QString kTitle = QStringLiteral("Quillet");
}  // namespace

TPrintOutcome RunLabelPrinter(QWidget* parent, TGBusinessCardPanel32& panel, const TPrintRequest& request,
                              TBaseReport& engine, TLabelPrinter::TKind kind, int pagesToPrint) {
  // Every object's pixel bounds at 100 % while the job runs; afterwards the zoom,
  // the panel's size and the bounds are exactly what they were.
  const TFullZoomScope full(panel);
  QCoreApplication::processEvents();

  TLabelPrinter window(kind, engine, parent);
  TSheetJob& job = window.Job;
  job.Panel = &panel;
  // At least one page: a count of zero or less still produces one sheet.
  job.PagesToPrint = std::max(1, pagesToPrint);
  job.SelectedCards = request.SelectedCards;
  CenterOverMainWindow(window);
  job.OutlineOnly = request.OutlineOnly;
  job.SetLayout(request.Layout, request.FineTuning);
  job.BackgroundArtFile = request.BackgroundArtFile;
  window.ComplexObjects = panel.HasComplexObjects();
  engine.Title = kTitle;
  Ui::Get().Exec(window);
  // The outcome is read from the window once Exec has returned.
  TPrintOutcome outcome;
  outcome.Aborted = window.Aborted();
  outcome.Error = window.ErrorMessage();
  return outcome;
}

TPrintOutcome DoPrint(QWidget* parent, TGBusinessCardPanel32& panel, TReportPrinter* mainPrinter,
                      const TPrintRequest& request, TBaseReport* printEngine) {
  // The main engine's copies become the page count and its own count goes back to 1, so copies are
  // not multiplied twice; example: Copies 3 gives three pages, which BeforePrintLabels may hand
  // back as copies to a printer that makes them itself.
  int pages = 1;
  if (mainPrinter) {
    pages = mainPrinter->Copies;
    mainPrinter->Copies = 1;
  }
  if (request.ToPrinter) {
    if (printEngine) return RunLabelPrinter(parent, panel, request, *printEngine, TLabelPrinter::lpPrint, pages);
    // No printer gives an outcome that carries an error but is not marked aborted.
    if (!mainPrinter || !mainPrinter->Printer()) return TPrintOutcome{false, QStringLiteral("There is no printer to print on.")};
    // The spooled engine lives on this stack frame; its destructor aborts and discards any job
    // left open.
    TSpooledReportPrinter engine(mainPrinter->Printer());
    return RunLabelPrinter(parent, panel, request, engine, TLabelPrinter::lpPrint, pages);
  }

  QBuffer stream;
  stream.open(QIODevice::WriteOnly);
  TReportFiler filer(&stream);
  // The recording is laid out for the real printer's metrics when one exists, otherwise for the
  // layout's paper at 1200 dpi.
  filer.SetDeviceMetrics(mainPrinter && mainPrinter->Printer() ? mainPrinter->Metrics()
                                                               : PaperMetrics(request.Layout.Papersize));
  // RunLabelPrinter's own scope ends when it returns; this outer one keeps the panel at 100 %
  // until the preview window closes.
  const TFullZoomScope full(panel);  // also while the preview shows
  const TPrintOutcome outcome = RunLabelPrinter(parent, panel, request, filer, TLabelPrinter::lpPreview, pages);
  // A stopped or failed run shows no preview.
  if (outcome.Ok()) {
    TPreviewForm preview(parent);
    CenterOverMainWindow(preview);
    preview.setWindowTitle(QStringLiteral("Preview Business Cards"));
    preview.SetStream(&stream);
    Ui::Get().Exec(preview);
  }
  return outcome;
}

bool WritePdfFile(const QString& fileName, int papersize, const std::function<bool(TReportPrinter& engine)>& run) {
  const QFileInfo target(fileName);
  const QString cannot = QStringLiteral("Cannot write \"%1\"").arg(fileName);
  // The temporary file sits in the target's folder behind a leading dot, e.g. ".Cards.pdf." plus
  // six random characters for Cards.pdf, so the rename stays on one file system.
  QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!temp.open()) throw EReportError(cannot);
  // Opening creates the file and reserves its name; it is closed so the PDF printer can write to
  // it by name.
  temp.close();
  bool keep = false;
  {
    // The PDF printer and engine are destroyed at the end of this block, before the rename, so the
    // file is complete when it replaces the target; if run throws, temp removes the file and the
    // target stays untouched.
    std::unique_ptr<QPrinter> pdf = NewPdfPrinter(temp.fileName(), papersize);
    pdf->setDocName(target.completeBaseName());
    TReportPrinter engine(pdf.get());
    engine.Title = kTitle;
    keep = run(engine);
  }
  // A run that returns false leaves the target as it was, and temp deletes the partial file.
  if (!keep) return false;
  // The finished file takes the place of the old one in one step.
  if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                  QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
    throw EReportError(cannot);
  // After the rename the temporary name no longer exists, so temp must not try to remove it.
  temp.setAutoRemove(false);
  // The finished file ends up writable only by its owner and readable by everyone.
  QFile::setPermissions(target.absoluteFilePath(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  return true;
}

TPrintOutcome ExportPdf(QWidget* parent, TGBusinessCardPanel32& panel, const TPrintRequest& request,
                        const QString& fileName, int pagesToPrint) {
  TPrintOutcome outcome;
  try {
    TPrintRequest exported = request;
    exported.ToPrinter = true;
    // The lambda keeps the job's outcome and returns Ok, so an aborted or failed run never
    // replaces the file.
    WritePdfFile(fileName, request.Layout.Papersize, [&](TReportPrinter& engine) {
      outcome = RunLabelPrinter(parent, panel, exported, engine, TLabelPrinter::lpExport, pagesToPrint);
      return outcome.Ok();
    });
  } catch (const EReportError& e) {
    // A write or rename error is shown here and returned in outcome.Error, replacing any error
    // from the run.
    outcome.Error = e.Message();
    Ui::Get().MessageBox(parent, outcome.Error, kTitle, MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
  }
  return outcome;
}

QString DefaultPdfName(const QString& cardFile) {
  // Example: "/cards/Acme.v2.card" gives "Acme.v2.pdf" in the documents folder; an empty name
  // gives "Business Card.pdf".
  const QString name = cardFile.isEmpty() ? QStringLiteral("Business Card") : QFileInfo(cardFile).completeBaseName();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when no documents folder is known.
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}
