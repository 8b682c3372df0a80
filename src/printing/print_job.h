#pragma once
// Running a sheet job from the program's commands: the card panel held at 100 %,
// the status window, and after a preview run the preview window; PDF export.
#include <QString>
#include <functional>

#include "printing/card_layout.h"
#include "printing/fine_tuning.h"
#include "printing/label_printer.h"

class QWidget;
class TBaseReport;
class TGBusinessCardPanel32;
class TReportPrinter;

// What a job prints, as the main window holds it.
struct TPrintRequest {
  TCardLayout Layout;
  TFineTuning FineTuning;
  TSelectedCards SelectedCards = AllCardsSelected();
  QString BackgroundArtFile;
  bool ToPrinter = true;     // paper; false: a recording shown in the preview window
  bool OutlineOnly = false;  // the outline test page
};

struct TPrintOutcome {
  bool Aborted = false;
  QString Error;  // the engine's error, already shown
  bool Ok() const { return !Aborted && Error.isEmpty(); }
};

// One job through the status window on engine, the panel at 100 % meanwhile.
TPrintOutcome RunLabelPrinter(QWidget* parent, TGBusinessCardPanel32& panel, const TPrintRequest& request,
                              TBaseReport& engine, TLabelPrinter::TKind kind, int pagesToPrint);

// The print and preview job. The pages come from the main engine's copies count
// (1 without a printer), which goes back to 1. Printing goes to printEngine, or
// without one to the main engine's printer through a spooled PDF; previewing
// records the pages for the main engine's printer (without one, for the layout's
// paper) and shows them in the preview window.
TPrintOutcome DoPrint(QWidget* parent, TGBusinessCardPanel32& panel, TReportPrinter* mainPrinter,
                      const TPrintRequest& request, TBaseReport* printEngine = nullptr);

// Writes a PDF at 1200 dpi on the paper of the paper-size code through a temporary
// file beside fileName, which takes the file's place only when run returns true.
// Raises EReportError when the file cannot be written.
bool WritePdfFile(const QString& fileName, int papersize, const std::function<bool(TReportPrinter& engine)>& run);

// The job into a PDF file at 1200 dpi on the layout's paper. The file is replaced
// only once the PDF is complete; a stopped or failed export leaves it as it was.
TPrintOutcome ExportPdf(QWidget* parent, TGBusinessCardPanel32& panel, const TPrintRequest& request,
                        const QString& fileName, int pagesToPrint = 1);

// The file name "Export PDF…" proposes: the card's name (of its file; "Business
// Card" for a card never saved) with ".pdf", in the user's documents folder.
QString DefaultPdfName(const QString& cardFile);
