/*
 * Shows the card sheet as a scaled picture in a scroll area, where each card position is one pixel
 * rectangle. SetLayout sizes the picture, and DetermineRectangles turns the layout's inches into
 * the rectangles. Painting, clicks and tooltips all find a position by its index into both
 * rectangles_ and selected_. Clicks toggle one entry, All and None set them all, and Ok accepts
 * only when a card is selected, though it writes the orientation and copies to the engine either
 * way. The free functions run QPrintDialog over the engine's printer, put the printer's settings
 * back on cancel, and report the chosen printer's name.
 */
#include "printing/print_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/help_hooks.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_printer.h"
#include "widgets/spin_edit.h"

namespace {

constexpr int kWhatsThisWidth = 300;

// Every control's what's-this text goes under this dialog's help context and wraps at
// kWhatsThisWidth pixels.
void Help(QWidget* control, const QString& text) {
  AddWhatsThisHelp(control, text, TSelectSpecificLabels::kHelpContext, kWhatsThisWidth);
}

// Headings use the highlight colours in bold; without autoFillBackground the Window colour set
// here would not be painted behind the text.
QLabel* Heading(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Highlight));
  p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
  label->setPalette(p);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// The sheet picture; painting and clicks belong to the dialog.
class TSheetPicture : public QWidget {
 public:
  // The scroll area takes this widget in setWidget, and the scroll area is the dialog's child, so
  // the picture is destroyed with the dialog that dialog_ points to.
  explicit TSheetPicture(TSelectSpecificLabels* dialog) : QWidget(dialog), dialog_(dialog) {
    setObjectName(QStringLiteral("PaintBox1"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    TCanvas canvas(this);
    dialog_->PaintBox1Paint(canvas);
  }
  void mousePressEvent(QMouseEvent* event) override { dialog_->PaintBox1MouseDown(event->position().toPoint()); }
  bool event(QEvent* event) override {
    // Which position is under the mouse, for sheets with many small cards.
    if (event->type() == QEvent::ToolTip) {
      // Index i is row × Across + column, so with Across 3 the rectangle at index 4 is row 1,
      // column 1 and shows "Card 5". Passing rects[i] hides the tip once the mouse leaves that
      // card.
      auto* help = static_cast<QHelpEvent*>(event);
      const std::vector<QRect>& rects = dialog_->Rectangles();
      for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(help->pos())) {
          QToolTip::showText(help->globalPos(), QStringLiteral("Card %1").arg(i + 1), this, rects[i]);
          return true;
        }
      // Over no card, any tip is hidden and the event still counts as handled, so no default
      // tooltip appears.
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    return QWidget::event(event);
  }

 private:
  TSelectSpecificLabels* dialog_;
};

}  // namespace

// ppi_ is read before anything is sized, because S, and with it every rectangle and the box size,
// depends on it.
TSelectSpecificLabels::TSelectSpecificLabels(TReportPrinter& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine) {
  setObjectName(QStringLiteral("SelectSpecificLabels"));
  setWindowTitle(QStringLiteral("Print Cards"));
  ppi_ = ScreenPixelsPerInch();

  QLabel* heading = Heading(QStringLiteral(" Select Cards To Print"), "Label1", this);
  paintBox_ = new TSheetPicture(this);
  view_ = new QScrollArea(this);
  view_->setObjectName(QStringLiteral("SheetView"));
  view_->setFrameShape(QFrame::NoFrame);
  view_->setWidget(paintBox_);
  view_->setWidgetResizable(false);
  view_->setBackgroundRole(QPalette::Window);
  const QString pictureHelp = QStringLiteral(
      "Your sheet of card stock. Click a card position to switch it on (red) or off (white); only the red "
      "positions are printed.");
  Help(paintBox_, pictureHelp);
  Help(heading, pictureHelp);

  auto* all = new QPushButton(QStringLiteral("&All"), this);
  all->setObjectName(QStringLiteral("SelectAll"));
  auto* none = new QPushButton(QStringLiteral("&None"), this);
  none->setObjectName(QStringLiteral("Selectnone"));
  Help(all, QStringLiteral("Selects every card position of the sheet."));
  Help(none, QStringLiteral("Clears every card position, so that you can pick a few."));
  connect(all, &QPushButton::clicked, this, &TSelectSpecificLabels::SelectAllClick);
  connect(none, &QPushButton::clicked, this, &TSelectSpecificLabels::SelectnoneClick);

  QLabel* printerHeading = Heading(QStringLiteral("Printer"), "Label2", this);
  printerLabel_ = new QLabel(this);
  printerLabel_->setObjectName(QStringLiteral("PrinterLabel"));
  printerLabel_->setWordWrap(true);
  printerLabel_->setMinimumWidth(170);
  auto* setup = new QPushButton(QStringLiteral("Print &Setup"), this);
  setup->setObjectName(QStringLiteral("PrinterSetupButton"));
  Help(printerLabel_, QStringLiteral("The printer the cards will be printed on."));
  Help(printerHeading, QStringLiteral("The printer the cards will be printed on."));
  Help(setup, QStringLiteral("Choose another printer, or change the paper and other settings of this one."));
  connect(setup, &QPushButton::clicked, this, &TSelectSpecificLabels::PrinterSetupButtonClick);

  QLabel* pagesHeading = Heading(QStringLiteral("Pages"), "Label3", this);
  pages_ = new TSpinEdit(1, 99, 1, this);
  pages_->setObjectName(QStringLiteral("pages"));
  auto* pagesLabel = new QLabel(QStringLiteral("Number of &pages:"), this);
  pagesLabel->setBuddy(pages_);
  Help(pages_, QStringLiteral("How many sheets to print, each with the card on every chosen position (1 to 99)."));
  Help(pagesLabel, QStringLiteral("How many sheets to print, each with the card on every chosen position (1 to 99)."));
  Help(pagesHeading, QStringLiteral("How many sheets to print, each with the card on every chosen position (1 to 99)."));

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancelbutton"));
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Helpbutton"));
  QAbstractButton* whatsThis = NewWhatsThisButton(this);
  for (QPushButton* b : {all, none, setup, cancel, help}) b->setAutoDefault(false);
  Help(ok, QStringLiteral("Prints your card on the chosen positions."));
  Help(cancel, QStringLiteral("Closes the window without printing."));
  Help(help, QStringLiteral("Opens the help for this window."));
  connect(ok, &QPushButton::clicked, this, &TSelectSpecificLabels::OKbuttonClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpContext); });

  auto* pictureButtons = new QHBoxLayout;
  pictureButtons->addWidget(all);
  pictureButtons->addWidget(none);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addWidget(heading);
  left->addWidget(view_, 0, Qt::AlignLeft | Qt::AlignTop);
  left->addLayout(pictureButtons);
  left->addStretch();

  auto* pagesRow = new QHBoxLayout;
  pagesRow->addWidget(pagesLabel);
  pagesRow->addWidget(pages_);
  pagesRow->addStretch();
  auto* right = new QVBoxLayout;
  right->setSpacing(6);
  right->addWidget(printerHeading);
  right->addWidget(printerLabel_);
  right->addWidget(setup, 0, Qt::AlignLeft);
  right->addSpacing(10);
  right->addWidget(pagesHeading);
  right->addLayout(pagesRow);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addWidget(whatsThis);
  right->addLayout(buttons);

  auto* row = new QHBoxLayout(this);
  row->setSpacing(12);
  row->addLayout(left);
  row->addLayout(right);
  row->setSizeConstraint(QLayout::SetFixedSize);

  // The dialog sees the keys before its controls (Enter, Escape).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // Only children that exist at this point get the filter; the dialog filters itself too, so keys
  // sent to it also reach FormKeyDown.
  installEventFilter(this);

  ShowPrinterName();
  // A default layout gives the picture a size and rectangles before DoPageSetup calls SetLayout
  // with the real one.
  SetLayout(TCardLayout());
}

// Truncates toward zero: 8.5 in at scale 0.2 and 96 ppi is 163.2, giving 163 pixels.
int TSelectSpecificLabels::S(double inches) const { return int(std::trunc(inches * scale_ * ppi_)); }

QRect TSelectSpecificLabels::PaperRect() const {
  // The paper starts kOffset pixels in from both edges; its size uses the same truncation as the
  // cards.
  return QRect(kOffset, kOffset, S(paper_.width()), S(paper_.height()));
}

void TSelectSpecificLabels::SetLayout(const TCardLayout& layout) {
  layout_.Height = layout.Height;
  layout_.Width = layout.Width;
  // Across and Down are clamped to at least 1 and at most the layout's maximums, so the grid is
  // never empty; the other values are copied unchecked.
  layout_.Across = std::clamp(layout.Across, 1, TCardLayout::kMaxAcross);
  layout_.Down = std::clamp(layout.Down, 1, TCardLayout::kMaxDown);
  layout_.TopMargin = layout.TopMargin;
  layout_.LeftMargin = layout.LeftMargin;
  layout_.HPitch = layout.HPitch;
  layout_.VPitch = layout.VPitch;
  layout_.Papersize = layout.Papersize;
  paper_ = PaperSizeInches(layout.Papersize);

  // Small cards get a larger picture, up to half of real size.
  scale_ = kScale;
  // Worked case: a 0.5 in short side at 96 ppi is 48 pixels; 48 × 0.2 = 9.6 truncates to 9, below
  // 12, so the scale becomes just above 12 / 48 = 0.25.
  const double side = std::min(double(layout_.Height), double(layout_.Width)) * ppi_;
  if (side > 0 && std::trunc(side * kScale) < kMinCardPixels)
    scale_ = std::min(kMaxScale, std::nextafter(kMinCardPixels / side, 1.0));
  DetermineRectangles();

  // The paint box holds the paper and every position (a layout may reach past the paper).
  QRect extent = PaperRect();
  // The union grows the extent to the right and bottom edges of every card.
  for (const QRect& r : rectangles_) extent |= r;
  // The usual box scales with screen density using integer division: at 120 ppi, 204 × 120 / 96 =
  // 255.
  const QSize base(kBoxWidth * ppi_ / 96, kBoxHeight * ppi_ / 96);
  // Only a sheet that does not fit the usual box gets a margin of its own.
  const auto fit = [](int usual, int far) { return far <= usual ? usual : far + kOffset; };
  // Example with a usual width of 204: a far edge at 180 keeps 204, and one at 300 gives 310.
  const QSize box(fit(base.width(), extent.right() + 1), fit(base.height(), extent.bottom() + 1));
  paintBox_->setFixedSize(box);
  // Each axis scrolls only when the box passes its cap; the view then adds the scroll bar's
  // thickness on the other axis, so the visible picture stays at the cap. A 600 × 400 box gives a
  // view of 520 wide and 400 plus the bar high.
  const bool scrollX = box.width() > kMaxViewWidth, scrollY = box.height() > kMaxViewHeight;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  view_->setHorizontalScrollBarPolicy(scrollX ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(scrollY ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  view_->setFixedSize(std::min(box.width(), kMaxViewWidth) + (scrollY ? bar : 0),
                      std::min(box.height(), kMaxViewHeight) + (scrollX ? bar : 0));
  paintBox_->update();
  // The layout's fixed-size constraint shrinks or grows the dialog to the new view size.
  adjustSize();
}

void TSelectSpecificLabels::SetSelection(const TSelectedCards& cards) {
  selected_ = cards;
  paintBox_->update();
}

void TSelectSpecificLabels::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // layout_ and scale_ are unchanged here, so this rebuilds the same rectangles SetLayout
  // produced.
  DetermineRectangles();  // FormActivate
}

void TSelectSpecificLabels::DetermineRectangles() {
  rectangles_.clear();
  // Each product is truncated before it is multiplied by the column or row.
  const int left0 = S(layout_.LeftMargin), top0 = S(layout_.TopMargin);
  const int hpitch = S(layout_.HPitch), vpitch = S(layout_.VPitch);
  const int width = S(layout_.Width), height = S(layout_.Height);
  // Rows are the outer loop and columns the inner, which gives index row × Across + column, the
  // order selected_ is read in.
  for (int r = 0; r < layout_.Down; ++r)
    for (int c = 0; c < layout_.Across; ++c)
      rectangles_.emplace_back(left0 + c * hpitch + kOffset, top0 + r * vpitch + kOffset, width, height);
}

void TSelectSpecificLabels::PaintBox1Paint(TCanvas& canvas) {
  canvas.Brush.Color = Colors::clWhite;
  canvas.Brush.Style = bsSolid;
  const QRect paper = PaperRect();
  canvas.Rectangle(kOffset, kOffset, paper.left() + paper.width(), paper.top() + paper.height());
  // The paper is drawn first so the cards, white or red by their selected_ entry, lie over it.
  for (size_t i = 0; i < rectangles_.size(); ++i) FillLabelRect(canvas, rectangles_[i], selected_[i]);
}

void TSelectSpecificLabels::FillLabelRect(TCanvas& canvas, const QRect& rect, bool selected) {
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = selected ? Colors::clRed : Colors::clWhite;
  canvas.Rectangle(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

// The first rectangle holding the point wins; -1 means the click missed every card.
int TSelectSpecificLabels::PositionAt(const QPoint& at) const {
  for (size_t i = 0; i < rectangles_.size(); ++i)
    if (rectangles_[i].contains(at)) return int(i);
  return -1;
}

void TSelectSpecificLabels::PaintBox1MouseDown(const QPoint& at) {
  const int i = PositionAt(at);
  if (i < 0) return;
  selected_[size_t(i)] = !selected_[size_t(i)];
  // Only the toggled card is repainted, and repaint draws it at once rather than waiting for the
  // event loop.
  paintBox_->repaint(rectangles_[size_t(i)]);
}

void TSelectSpecificLabels::SelectAllClick() {
  // Only entries with a rectangle are set; entries past Across × Down are left as they were.
  for (size_t i = 0; i < rectangles_.size(); ++i) selected_[i] = true;
  paintBox_->repaint();
}

void TSelectSpecificLabels::SelectnoneClick() {
  for (size_t i = 0; i < rectangles_.size(); ++i) selected_[i] = false;
  paintBox_->repaint();
}

void TSelectSpecificLabels::OKbuttonClick() {
  // Commits any typed but unconfirmed text so that Value below sees it.
  pages_->interpretText();
  if (AnyCardSelected(selected_, layout_))
    accept();
  else
    Ui::Get().MessageBox(this, QStringLiteral("You must select at least one card to print"),
                         QStringLiteral("Information"), MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONINFORMATION);
  // These run even when the message box was shown and the dialog stays open.
  engine_.Orientation = poPortrait;
  engine_.Copies = pages_->Value();
}

void TSelectSpecificLabels::PrinterSetupButtonClick() {
  RunPrinterSetup(this, engine_);
  // The label is refreshed whether the setup dialog was confirmed or cancelled.
  ShowPrinterName();
}

void TSelectSpecificLabels::ShowPrinterName() { printerLabel_->setText(SelectedPrinterName(engine_)); }

bool TSelectSpecificLabels::FormKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OKbuttonClick();
      return true;
    case Qt::Key_Escape:
      reject();
      return true;
    default:
      return false;
  }
}

bool TSelectSpecificLabels::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Only keys meant for a widget in this window are tried; returning true consumes them, so the
    // focused button does not act as well.
    if (w && w->window() == this && FormKeyDown(static_cast<QKeyEvent*>(event))) return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool DoPageSetup(QWidget* parent, const TCardLayout& layout, TSelectedCards& selected, TReportPrinter& engine) {
  TSelectSpecificLabels dialog(engine, parent);
  // The layout comes before the selection, and the dialog is centred after SetLayout has fixed its
  // size.
  dialog.SetLayout(layout);
  CenterOverMainWindow(dialog);
  dialog.SetSelection(selected);
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return false;
  // The caller's selection changes only on acceptance.
  selected = dialog.Selection();
  return true;
}

namespace {
// Qt's dialog switches the printer as soon as another one is picked in its list,
// before it is confirmed: a cancelled dialog puts everything back.
bool RunQtPrintDialog(QPrintDialog& dialog, TReportPrinter& engine) {
  // The callers check this pointer for null before they call this function.
  QPrinter* printer = engine.Printer();
  // Confirming sets the printer up; the job starts, if at all, after it.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  // A snapshot of every setting the dialog can change, for putting back on cancel.
  const QString name = printer->printerName();
  const QPageLayout layout = printer->pageLayout();
  const int copies = printer->copyCount();
  const bool collate = printer->collateCopies();
  const QPrinter::DuplexMode duplex = printer->duplex();
  const QPrinter::ColorMode color = printer->colorMode();
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) {
    // The name is set only when it differs, so an unchanged printer is not set up again.
    if (printer->printerName() != name) printer->setPrinterName(name);
    printer->setPageLayout(layout);
    printer->setCopyCount(copies);
    printer->setCollateCopies(collate);
    printer->setDuplex(duplex);
    printer->setColorMode(color);
    // The engine reads the page metrics again on both paths, since the restored layout may differ
    // from what the dialog left.
    engine.UpdateMetrics();
    return false;
  }
  engine.UpdateMetrics();
  return true;
}
}  // namespace

bool RunPrinterSetup(QWidget* parent, TReportPrinter& engine) {
  QPrinter* printer = engine.Printer();
  if (!printer) return false;
  QPrintDialog dialog(printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // Choosing the printer and its settings; what and how much to print is asked elsewhere.
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  return RunQtPrintDialog(dialog, engine);
}

bool RunPrintDialog(QWidget* parent, TReportPrinter& engine) {
  QPrinter* printer = engine.Printer();
  if (!printer) return false;
  // Preloads the engine's copies, at least 1: a count of 0 shows as 1.
  printer->setCopyCount(std::max(1, engine.Copies));
  QPrintDialog dialog(printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print"));
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
  if (!RunQtPrintDialog(dialog, engine)) return false;
  // The count chosen in the dialog is written back, again at least 1.
  engine.Copies = std::max(1, printer->copyCount());
  return true;
}

QString SelectedPrinterName(const TReportPrinter& engine) {
  const int index = engine.PrinterIndex();
  const QStringList names = TReportPrinter::Printers();
  // A valid index into the system's printer list decides the name first.
  if (index >= 0 && index < names.size()) return names[index];
  const QPrinter* printer = engine.Printer();
  // Otherwise the name comes from the printer itself, but only for native output, so PDF output
  // gives an empty string.
  return printer && printer->outputFormat() == QPrinter::NativeFormat ? printer->printerName() : QString();
}
