/*
 * Shows a recorded report one page at a time in a scrollable, zoomable preview window.
 * TReportPlayback opens the stream on first activation and renders the current page to image_ at
 * zoom_ and the screen's pixels per inch. Redraw sizes TPreviewPage to that image plus margin and
 * shadow, and the page widget paints it. Page changes go through SetCurrentPage and zoom changes
 * through SetZoomFactor, and both end in Redraw. An event filter on every child turns key presses
 * into scrolling and paging and clicks on the page into zooming; every way of closing passes
 * through done, which saves placement and closes the playback.
 */
#include "printing/preview_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/help_hooks.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_playback.h"
#include "surface/cursors.h"

// Optional placement hooks shared by all preview windows; when left empty, placement is neither
// restored nor saved.
std::function<void(QWidget&)> TPreviewForm::RestorePlacement;
std::function<void(QWidget&)> TPreviewForm::SavePlacement;

namespace {

// The page with its margin and shadow; painting only, clicks go to the window.
class TPreviewPage : public QWidget {
 public:
  explicit TPreviewPage(TPreviewForm* form) : QWidget(form), form_(form) {
    setObjectName(QStringLiteral("PreviewPage"));
    setCursor(Cursors::Magnifier());
  }

 protected:
  // Draws the shadow first, offset by kShadow, so the page image covers all of it except a strip
  // along the right and bottom edges. An empty rect means there is no page to draw.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect page = form_->PageRect();
    if (page.isEmpty()) return;
    p.fillRect(page.translated(TPreviewForm::kShadow, TPreviewForm::kShadow), Qt::black);
    p.drawImage(page.topLeft(), form_->PageImage());
  }

 private:
  TPreviewForm* form_;
};

// The pictures of the zoom and page buttons.
enum class Glyph { ZoomIn, ZoomOut, PageWidth, WholePage };

// Draws a 24 by 24 icon. The two zoom glyphs share the lens and the minus bar; zoom in adds the
// vertical bar that makes it a plus.
QIcon GlyphIcon(Glyph glyph) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(40, 40, 40), 2);
  p.setPen(pen);
  switch (glyph) {
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
      p.drawEllipse(QRectF(3, 3, 12, 12));
      p.drawLine(QPointF(14, 14), QPointF(21, 21));
      p.drawLine(QPointF(6, 9), QPointF(12, 9));
      if (glyph == Glyph::ZoomIn) p.drawLine(QPointF(9, 6), QPointF(9, 12));
      break;
    case Glyph::PageWidth:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 3, 12, 18));
      p.drawLine(QPointF(1, 12), QPointF(23, 12));
      p.drawLine(QPointF(1, 12), QPointF(4, 9));
      p.drawLine(QPointF(1, 12), QPointF(4, 15));
      p.drawLine(QPointF(23, 12), QPointF(20, 9));
      p.drawLine(QPointF(23, 12), QPointF(20, 15));
      break;
    case Glyph::WholePage:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 2, 12, 20));
      p.drawLine(QPointF(9, 7), QPointF(15, 7));
      p.drawLine(QPointF(9, 11), QPointF(15, 11));
      p.drawLine(QPointF(9, 15), QPointF(13, 15));
      break;
  }
  return QIcon(pm);
}

// Adds What's This text under the preview's help context, with a popup width of 200.
void Help(QWidget* control, const QString& text) { AddWhatsThisHelp(control, text, TPreviewForm::kHelpContext, 200); }

}  // namespace

TPreviewForm::TPreviewForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PreviewForm"));
  setWindowTitle(QStringLiteral("Label Preview"));
  // Read once here; Redraw and FitZoom both use this value.
  ppi_ = ScreenPixelsPerInch();
  playback_ = std::make_unique<TReportPlayback>();

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
  // The page widget keeps the size Redraw gives it, so a page larger than the view scrolls rather
  // than shrinks.
  scrollBox_->setWidgetResizable(false);
  scrollBox_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette desk = scrollBox_->palette();
  desk.setColor(QPalette::Window, QColor(128, 128, 128));
  scrollBox_->setPalette(desk);
  scrollBox_->viewport()->setPalette(desk);
  scrollBox_->viewport()->setAutoFillBackground(true);
  scrollBox_->viewport()->setCursor(Cursors::Magnifier());
  pageView_ = new TPreviewPage(this);
  pageView_->setPalette(desk);
  pageView_->setAutoFillBackground(true);
  scrollBox_->setWidget(pageView_);
  // FormCreate: the magnifier over the scroll box; clicks there zoom.
  scrollBox_->viewport()->installEventFilter(this);
  // The page widget gets the filter too, since it lies over the viewport and receives the clicks
  // first.
  pageView_->installEventFilter(this);

  auto tool = [this](const char* name, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
  };
  closeButton_ = new QPushButton(QStringLiteral("Ok"), this);
  closeButton_->setObjectName(QStringLiteral("CloseButton"));
  closeButton_->setDefault(true);
  zoomIn_ = tool("sbZoomIn", QStringLiteral("Zoom in"));
  zoomIn_->setIcon(GlyphIcon(Glyph::ZoomIn));
  zoomOut_ = tool("sbZoomOut", QStringLiteral("Zoom out"));
  zoomOut_->setIcon(GlyphIcon(Glyph::ZoomOut));
  zoomWidth_ = tool("sbZoomPageWidth", QStringLiteral("Page width"));
  zoomWidth_->setIcon(GlyphIcon(Glyph::PageWidth));
  zoomPage_ = tool("sbZoomPage", QStringLiteral("Whole page"));
  zoomPage_->setIcon(GlyphIcon(Glyph::WholePage));
  previous_ = tool("sbPreviousPage", QStringLiteral("Previous page (Page Up)"));
  previous_->setArrowType(Qt::LeftArrow);
  next_ = tool("sbNextPage", QStringLiteral("Next page (Page Down)"));
  next_->setArrowType(Qt::RightArrow);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Helpbutton"));
  help->setAutoDefault(false);
  QAbstractButton* whatsThis = NewWhatsThisButton(this);

  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(zoomIn_, &QToolButton::clicked, this, &TPreviewForm::SBZoomInClick);
  connect(zoomOut_, &QToolButton::clicked, this, &TPreviewForm::SBZoomOutClick);
  connect(zoomWidth_, &QToolButton::clicked, this, &TPreviewForm::SBZoomPageWidthClick);
  connect(zoomPage_, &QToolButton::clicked, this, &TPreviewForm::SBZoomPageClick);
  connect(previous_, &QToolButton::clicked, this, &TPreviewForm::PreviousPageClick);
  connect(next_, &QToolButton::clicked, this, &TPreviewForm::NextPageClick);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpContext); });

  Help(closeButton_, QStringLiteral("Closes the preview."));
  Help(zoomIn_, QStringLiteral("Shows the page larger. A click on the page with the left mouse button does the same."));
  Help(zoomOut_, QStringLiteral("Shows the page smaller. A click on the page with the right mouse button does the same."));
  Help(zoomWidth_, QStringLiteral("Shows the page as wide as the window."));
  Help(zoomPage_, QStringLiteral("Shows the whole page in the window."));
  Help(previous_, QStringLiteral("Shows the page before this one (Page Up)."));
  Help(next_, QStringLiteral("Shows the page after this one (Page Down)."));
  Help(help, QStringLiteral("Opens the help for this window."));

  auto* bar = new QHBoxLayout;
  bar->addWidget(closeButton_);
  bar->addSpacing(8);
  for (QWidget* w : std::initializer_list<QWidget*>{zoomIn_, zoomOut_, zoomWidth_, zoomPage_}) bar->addWidget(w);
  bar->addSpacing(8);
  bar->addWidget(previous_);
  bar->addWidget(next_);
  bar->addStretch();
  bar->addWidget(help);
  bar->addWidget(whatsThis);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 4);
  column->addWidget(scrollBox_, 1);
  auto* barBox = new QWidget(this);
  barBox->setLayout(bar);
  bar->setContentsMargins(6, 0, 6, 0);
  column->addWidget(barBox);

  // Every child, the buttons included, reports its key presses to eventFilter, so Page Up and Page
  // Down work whichever control has focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  resize(608, 424);
  // With nothing open PageCount is 0, so this sets page 0 and disables both page buttons until
  // FormActivate.
  SetCurrentPage(0);
}

TPreviewForm::~TPreviewForm() = default;

// Reports no pages before the stream is opened or after FormClose.
int TPreviewForm::PageCount() const { return playback_->IsOpen() ? playback_->PageCount() : 0; }

void TPreviewForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TPreviewForm::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (RestorePlacement) RestorePlacement(*this);
  try {
    // A stream that fails to open is reported, and the window still opens with no pages.
    if (stream_) playback_->Open(stream_);
  } catch (const std::exception& e) {
    Ui::Get().MessageBox(this, QString::fromLocal8Bit(e.what()), QStringLiteral("Quillet"),
                         MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
  }
  // Resetting page_ makes the next call see a change, so it redraws.
  page_ = 0;
  SetCurrentPage(FirstPage());
  // If zoom_ already equals kStartZoom and a page is drawn, this does nothing; otherwise the page
  // is drawn at the starting zoom.
  SetZoomFactor(kStartZoom);
}

void TPreviewForm::SetCurrentPage(int page) {
  const int count = PageCount();
  // Pages run from FirstPage() to count, with 0 meaning no page. With FirstPage() at 1 and three
  // pages, a request for 5 gives 3 and disables Next.
  page = count > 0 ? std::clamp(page, FirstPage(), count) : 0;
  const bool changed = page != page_;
  page_ = page;
  previous_->setEnabled(page_ > FirstPage());
  next_->setEnabled(page_ > 0 && page_ < count);
  // Only a real change re-renders and scrolls to the top; the title is refreshed either way.
  if (changed) {
    Redraw();
    scrollBox_->verticalScrollBar()->setValue(0);
  }
  FilePreview1PageChange();
}

void TPreviewForm::FilePreview1PageChange() {
  // The shown number counts from FirstPage(), while the total is PageCount(); on page 0 the title
  // is left unchanged.
  setWindowTitle(page_ > 0 ? QStringLiteral("Preview Page %1 of %2").arg(page_ - FirstPage() + 1).arg(PageCount())
                           : windowTitle());
}

void TPreviewForm::SetZoomFactor(double percent) {
  // The null-image check lets the first call draw even when the zoom is unchanged.
  percent = std::clamp(percent, kMinZoom, kMaxZoom);
  if (percent == zoom_ && !image_.isNull()) return;
  zoom_ = percent;
  FilePreview1ZoomChange();
}

void TPreviewForm::FilePreview1ZoomChange() {
  // Keeps the point in the middle of the view where it was on the page.
  QScrollBar* h = scrollBox_->horizontalScrollBar();
  QScrollBar* v = scrollBox_->verticalScrollBar();
  const QSize before = pageView_->size();
  // fx and fy place the view's centre on the page as fractions. Example: a 400-pixel viewport
  // scrolled to 100 on an 800-pixel page gives 0.375; after the page grows to 1600 the scroll
  // becomes 600 - 200 = 400, which keeps the same point centred. A zero-sized page gives 0, the
  // top left.
  const double fx = before.width() > 0 ? (h->value() + scrollBox_->viewport()->width() / 2.0) / before.width() : 0;
  const double fy = before.height() > 0 ? (v->value() + scrollBox_->viewport()->height() / 2.0) / before.height() : 0;
  Redraw();
  h->setValue(int(fx * pageView_->width() - scrollBox_->viewport()->width() / 2.0));
  v->setValue(int(fy * pageView_->height() - scrollBox_->viewport()->height() / 2.0));
}

QRect TPreviewForm::PageRect() const {
  if (image_.isNull()) return QRect();
  // Example: an 800-pixel-wide image gets a 20-pixel margin at 2.5 %. A null image gives an empty
  // rect.
  const int margin = int(std::lround(image_.width() * kMarginPercent / 100));
  return QRect(QPoint(margin, margin), image_.size());
}

void TPreviewForm::Redraw() {
  image_ = QImage();
  // Page 0 means nothing is open, so the image stays null.
  if (page_ > 0) {
    try {
      image_ = playback_->RenderPage(page_, zoom_, ppi_);
    } catch (const std::exception&) {
      image_ = QImage();  // a page that does not play is shown empty
    }
  }
  const QRect page = PageRect();
  // The widget spans margin, page, margin and then the shadow in each direction; with no page it
  // shrinks to nothing.
  if (page.isEmpty())
    pageView_->resize(0, 0);
  else
    pageView_->resize(page.right() + 1 + page.left() + kShadow, page.bottom() + 1 + page.top() + kShadow);
  pageView_->update();
}

double TPreviewForm::FitZoom(int width, int height, bool wholePage) const {
  // Without an open playback the current zoom is kept.
  if (!playback_->IsOpen()) return zoom_;
  // At zoom z the page is paper x ppi x z / 100 wide, with a margin of 2.5 % of
  // its width on every side and the shadow beyond.
  const double w = playback_->PaperWidth() * ppi_ / 100.0, h = playback_->PaperHeight() * ppi_ / 100.0;
  // m is both side margins together, as a share of the page width.
  const double m = 2 * kMarginPercent / 100;
  // Example: with 590 pixels left after the shadow and slack, and a paper width of 8.5 at 96 ppi,
  // w is 8.16 and 590 / (8.16 × 1.05) ≈ 68.9.
  double z = (width - kShadow - 2) / (w * (1 + m));
  // The whole page must also fit the height: the page plus top and bottom margins, which derive
  // from the width. The smaller of the two zooms wins.
  if (wholePage) z = std::min(z, (height - kShadow - 2) / (h + w * m));
  // Floored to a whole percent so the fitted page never overruns the space.
  return std::floor(z);
}

double TPreviewForm::ZoomPageWidthFactor() const {
  // Both frame edges are subtracted from the scroll box's size.
  const int frame = 2 * scrollBox_->frameWidth();
  // The page is taller than it is wide: at the width's zoom the scroll box scrolls.
  const int bar = scrollBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBox_);
  return FitZoom(scrollBox_->width() - frame - bar, scrollBox_->height() - frame, false);
}

double TPreviewForm::ZoomPageFactor() const {
  const int frame = 2 * scrollBox_->frameWidth();
  return FitZoom(scrollBox_->width() - frame, scrollBox_->height() - frame, true);
}

void TPreviewForm::ScrollBox1MouseDown(Qt::MouseButton button) {
  // Any button other than the left one zooms out, the middle one included.
  if (button == Qt::LeftButton)
    SBZoomInClick();
  else
    SBZoomOutClick();
}

bool TPreviewForm::FormKeyDown(QKeyEvent* event) {
  QScrollBar* v = scrollBox_->verticalScrollBar();
  switch (event->key()) {
    // Up and Down step the vertical bar within its range; returning true consumes the key, so the
    // focused control never acts on it.
    case Qt::Key_Up: v->setValue(std::max(0, v->value() - v->singleStep())); return true;
    case Qt::Key_Down: v->setValue(std::min(v->maximum(), v->value() + v->singleStep())); return true;
    case Qt::Key_PageUp: PreviousPageClick(); return true;
    case Qt::Key_PageDown: NextPageClick(); return true;
    default: return false;
  }
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Only key presses from widgets in this window are taken; keys that FormKeyDown does not
    // handle pass on.
    if (w && w->window() == this && FormKeyDown(static_cast<QKeyEvent*>(event))) return true;
  }
  // A press on the page or on the bare viewport is consumed and goes nowhere else.
  if (event->type() == QEvent::MouseButtonPress && (watched == pageView_ || watched == scrollBox_->viewport())) {
    ScrollBox1MouseDown(static_cast<QMouseEvent*>(event)->button());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TPreviewForm::FormClose() {
  if (SavePlacement) {
    try {
      SavePlacement(*this);
    } catch (const std::exception&) {
      // A placement that cannot be written is not worth a message here.
    }
  }
  // After this PageCount reports 0.
  playback_->Close();
}

// accept, reject and the title bar's close button all end in done, so placement is saved and the
// playback closed on every exit path.
void TPreviewForm::done(int result) {
  FormClose();
  QDialog::done(result);
}
