/*
 * Runs the program's verbs without a window. dump prints each object of a card file as text,
 * resave loads a card file and writes it again, render draws the card into a PNG file, and print
 * puts the card on a printer or into a PDF file. RunCommandLine matches the verb and its argument
 * count. It turns engine, report and option errors into a message with exit status 1, and answers
 * any command line it does not accept with the usage text and status 2. The loading verbs register
 * the card classes before reading. Render and Print clear the panel's objects once done; Print
 * does so even when an exception leaves it.
 */
#include "app/command_line.h"

#include <QBuffer>
#include <QFileInfo>

#include "document/card_file.h"
#include "document/component_stream.h"
#include "document/object_text.h"
#include "objects/card_classes.h"
#include "platform/exceptions.h"
#include "app/settings.h"
#include "platform/screen.h"
#include "richtext/rich_text_master.h"
#include "surface/business_card_panel.h"
#include "surface/card_scene.h"
#include "surface/zoom_scope.h"
#include "surface/graphic_control.h"
#include "document/companion_file.h"
#include "printing/print_engines.h"
#include "printing/print_job.h"
#include "printing/sheet_job.h"
#include "report/report_printer.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

// A card read off-screen: the owner and container its objects belong to.
struct LoadedCard {
  LoadedCard() { new TRichTextMaster(&owner); }  // rich text is formatted through it
  TComponent owner{nullptr};
  TControlContainer panel;
};

void LoadCard(LoadedCard& card, const QString& path) {
  // Checked first, so a missing file gives an EFilerError that names the path.
  if (!QFileInfo(path).isFile()) throw EFilerError(QStringLiteral("Cannot open file \"%1\"").arg(path));
  RegisterCardClasses();
  TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).LoadPanel(&card.owner, &card.panel, path);
}

int Dump(const QString& path, QTextStream& out) {
  LoadedCard card;
  LoadCard(card, path);
  // Each control is written into its own buffer and converted, so the text lists the objects in
  // panel order.
  for (TControl* object : card.panel.Controls()) {
    QByteArray record;
    QBuffer buffer(&record);
    buffer.open(QIODevice::WriteOnly);
    {
      TWriter writer(&buffer);
      writer.WriteComponent(object);
      // The writer is flushed and destroyed inside this scope before the record is converted.
      writer.FlushBuffer();
    }
    out << ObjectRecordToText(record);
  }
  return 0;
}

int Resave(const QString& in, const QString& outPath) {
  LoadedCard card;
  LoadCard(card, in);
  TGLabelObjectFiler().SavePanel(card.panel, outPath);
  return 0;
}

// The card as the designer shows it (background, objects, outline; no selection
// and no grid), at the card layout's size and the given zoom.
int Render(const QString& path, const QString& png, float zoom) {
  if (!QFileInfo(path).isFile()) throw EFilerError(QStringLiteral("Cannot open file \"%1\"").arg(path));
  TComponent owner(nullptr);
  new TRichTextMaster(&owner);
  // Installed before the panel is built and the card file is loaded.
  TGBusinessCardPanel32::ClassRegistration = RegisterCardClasses;
  TGBusinessCardPanel32 panel(&owner);
  panel.SetDrawOutline(true);
  panel.SetShape(lsRectangle);
  const TCardLayout layout = LoadPreferences().Layout;
  // The panel takes the layout's card size at the screen's resolution.
  panel.resize(CardSizeInPixels(layout, ScreenPixelsPerInch()));
  panel.LoadCardFile(path);
  QImage image;
  {
    // The zoom applies only while the card is rendered; the scope ends before the objects are
    // cleared.
    TZoomScope zoomed(panel, zoom);
    image = RenderCard(panel);
  }
  // Cleared before saving, so a failed save still leaves the panel empty.
  panel.ClearObjects();
  if (!image.save(png, "PNG")) throw EWriteError(QStringLiteral("Cannot write \"%1\"").arg(png));
  return 0;
}

// A refusal of the print verb: a message for the user, exit status 1.
struct PrintError {
  QString message;
};

struct PrintOptions {
  QString card, pdf, printer;
  QString positions = QStringLiteral("all");
  int pages = 1;
  bool outline = false, previewOutline = false;
};

// Reads the options after the card; false for a command line that is not one.
bool ParsePrintOptions(const QStringList& args, PrintOptions& o) {
  // args[0] is the verb; args[1] must be the card, not an option.
  if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) return false;
  o.card = args[1];
  for (int i = 2; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option that needs a value but comes last falls to the final else and rejects the line.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--pdf") && hasValue) o.pdf = args[++i];
    else if (a == QLatin1String("--printer") && hasValue) o.printer = args[++i];
    else if (a == QLatin1String("--positions") && hasValue) o.positions = args[++i];
    else if (a == QLatin1String("--pages") && hasValue) {
      bool ok = false;
      o.pages = args[++i].toInt(&ok);
      // A bad page count is refused with a message and status 1, not with the usage text.
      if (!ok || o.pages < 1 || o.pages > 99) throw PrintError{QStringLiteral("The number of pages must be 1 to 99, not \"%1\".").arg(args[i])};
    } else if (a == QLatin1String("--outline")) o.outline = true;
    else if (a == QLatin1String("--preview-outline")) o.previewOutline = true;
    else return false;
  }
  // Exactly one destination: "--pdf x.pdf" alone is accepted, while both options or neither give
  // false.
  return o.pdf.isEmpty() != o.printer.isEmpty();  // one of the two
}

// "all", or positions counted from 1 in row order ("1,4,10"), within the layout's grid.
TSelectedCards ParsePositions(const QString& text, const TCardLayout& layout) {
  TSelectedCards cards{};
  const int count = layout.Positions();
  // "all" marks positions 0 to count−1.
  if (text.trimmed() == QLatin1String("all")) {
    for (int i = 0; i < count; ++i) cards[size_t(i)] = true;
    return cards;
  }
  bool any = false;
  // Empty parts are skipped, so "1,,4" reads as 1 and 4, and "," alone leaves any false.
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int p = part.trimmed().toInt(&ok);
    if (!ok) throw PrintError{QStringLiteral("\"%1\" is not a card position.").arg(part.trimmed())};
    if (p < 1 || p > count)
      throw PrintError{QStringLiteral("Position %1 is not on the sheet: it has %2 positions (%3 across, %4 down).")
                           .arg(p)
                           .arg(count)
                           .arg(layout.Across)
                           .arg(layout.Down)};
    // Example: "1,4,10" sets indices 0, 3 and 9; a repeated position sets the same index again.
    cards[size_t(p - 1)] = true;
    any = true;
  }
  if (!any) throw PrintError{QStringLiteral("No card position to print on.")};
  return cards;
}

// The print job without a window: the card on the chosen positions, with the
// layout, fine tuning and background art the designer would use.
int Print(const PrintOptions& o) {
  if (!QFileInfo(o.card).isFile()) throw EFilerError(QStringLiteral("Cannot open file \"%1\"").arg(o.card));
  const TPreferences preferences = LoadPreferences();
  const TCardLayout& layout = preferences.Layout;
  const TSelectedCards cards = ParsePositions(o.positions, layout);

  // Stays null for --pdf, which selects the PDF branch below.
  std::unique_ptr<QPrinter> printer;
  if (!o.printer.isEmpty()) {
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    // The name must be one of the installed printers, matched exactly.
    if (!installed.contains(o.printer))
      throw PrintError{installed.isEmpty()
                           ? QStringLiteral("Unknown printer \"%1\": no printers are installed.").arg(o.printer)
                           : QStringLiteral("Unknown printer \"%1\"; installed: %2.").arg(o.printer, installed.join(", "))};
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(o.printer);
  }

  TComponent owner(nullptr);
  TGBusinessCardPanel32::ClassRegistration = RegisterCardClasses;
  TGBusinessCardPanel32 panel(&owner);
  panel.resize(CardSizeInPixels(layout, ScreenPixelsPerInch()));
  // Clears the panel's objects on every way out of Print, exceptions included.
  struct Clear {
    TGBusinessCardPanel32& panel;
    ~Clear() { panel.ClearObjects(); }
  } clear{panel};
  panel.LoadCardFile(o.card);

  TSheetJob job;
  job.Panel = &panel;
  job.PagesToPrint = o.pages;
  job.SelectedCards = cards;
  job.OutlineOnly = o.outline;
  job.CardOutlines = o.previewOutline;
  job.SetLayout(layout, preferences.FineTuning);
  const QString companion = ExistingCompanion(o.card);
  // The background art comes from the card's companion file, when one exists.
  if (!companion.isEmpty()) job.BackgroundArtFile = ReadCompanion(companion);

  if (printer) {
    TSpooledReportPrinter engine(printer.get());
    engine.Title = QStringLiteral("Quillet");
    engine.SetPaperSize(layout.Papersize, 0, 0);
    job.Run(engine);
  } else {
    // Writes the sheet through a PDF engine for the layout's paper code; the callback returns true
    // after running the job.
    WritePdfFile(o.pdf, layout.Papersize, [&job](TReportPrinter& engine) {
      job.Run(engine);
      return true;
    });
  }
  return 0;
}

}  // namespace

bool IsCommandLineVerb(const QStringList& args) {
  return !args.isEmpty() && (args[0] == QLatin1String("dump") || args[0] == QLatin1String("resave") ||
                             args[0] == QLatin1String("render") || args[0] == QLatin1String("print"));
}

int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
  const QString verb = args.value(0);
  try {
    if (verb == QLatin1String("dump") && args.size() == 2) return Dump(args[1], out);
    if (verb == QLatin1String("resave") && args.size() == 3) return Resave(args[1], args[2]);
    // render takes four arguments, or six with "--zoom Z".
    if (verb == QLatin1String("render") && (args.size() == 4 || args.size() == 6) && args[2] == QLatin1String("--png")) {
      float zoom = 1.0f;
      if (args.size() == 6) {
        bool ok = false;
        zoom = args[5].toFloat(&ok);
        // A bad zoom becomes −1, so the check below fails and the usage text follows.
        if (args[4] != QLatin1String("--zoom") || !ok || zoom < 0.1f || zoom > 10.0f) zoom = -1.0f;
      }
      if (zoom > 0) return Render(args[1], args[3], zoom);
    }
    if (verb == QLatin1String("print")) {
      PrintOptions options;
      if (ParsePrintOptions(args, options)) return Print(options);
    }
  } catch (const Exception& e) {
    (verb == QLatin1String("print") ? err : out) << e.ClassName() << ": " << e.Message() << '\n';
    return 1;
  } catch (const EReportError& e) {
    err << e.Message() << '\n';
    return 1;
  } catch (const PrintError& e) {
    err << e.message << '\n';
    return 1;
  }
  // Reached for an unknown verb, a wrong argument count, a bad zoom, or print options that
  // ParsePrintOptions rejects.
  err << "usage: quillet dump CARD.QLT\n"
         "       quillet resave IN.QLT OUT.QLT\n"
         "       quillet render CARD.QLT --png OUT.png [--zoom Z]\n"
         "       quillet print CARD.QLT (--pdf OUT.pdf | --printer NAME) [--positions 1,4,10 | --positions all]\n"
         "                     [--pages N] [--outline] [--preview-outline]\n";
  return 2;
}
