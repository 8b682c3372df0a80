#pragma once
// The preview window: the pages a preview run recorded, played back at a zoom of
// 10 to 200 %, with a margin and a shadow around the page, clicks and keys to zoom
// and scroll, and buttons (and Page Up / Page Down) to go from page to page.
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QIODevice;
class QScrollArea;
class QPushButton;
class QToolButton;
class TReportPlayback;

class TPreviewForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 2039;
  static constexpr double kMinZoom = 10, kMaxZoom = 200, kZoomStep = 10, kStartZoom = 130;
  static constexpr double kMarginPercent = 2.5;  // around the page, of its width
  static constexpr int kShadow = 5;              // pixels

  // The window's placement in the settings file (its own section); the program
  // installs these, and without them the window keeps Qt's placement.
  static std::function<void(QWidget&)> RestorePlacement;
  static std::function<void(QWidget&)> SavePlacement;

  explicit TPreviewForm(QWidget* parent = nullptr);
  ~TPreviewForm() override;

  // The recorded pages, read when the window first shows; not owned.
  void SetStream(QIODevice* stream) { stream_ = stream; }

  // Playback state.
  int FirstPage() const { return 1; }
  int PageCount() const;
  int CurrentPage() const { return page_; }
  void SetCurrentPage(int page);
  double ZoomFactor() const { return zoom_; }
  void SetZoomFactor(double percent);  // held between 10 and 200
  // The zooms at which the page's width, or the whole page, with margin and shadow
  // fills the scroll box.
  double ZoomPageWidthFactor() const;
  double ZoomPageFactor() const;
  // The page as shown at the current zoom, and where it lies in the scrolled area.
  const QImage& PageImage() const { return image_; }
  QRect PageRect() const;

  QScrollArea* ScrollBox1() const { return scrollBox_; }
  QWidget* PageView() const { return pageView_; }
  QPushButton* CloseButton() const { return closeButton_; }
  QToolButton* sbZoomIn() const { return zoomIn_; }
  QToolButton* sbZoomOut() const { return zoomOut_; }
  QToolButton* sbZoomPageWidth() const { return zoomWidth_; }
  QToolButton* sbZoomPage() const { return zoomPage_; }
  QToolButton* sbPreviousPage() const { return previous_; }
  QToolButton* sbNextPage() const { return next_; }

  // Handlers.
  void FormActivate();
  void SBZoomInClick() { SetZoomFactor(zoom_ + kZoomStep); }
  void SBZoomOutClick() { SetZoomFactor(zoom_ - kZoomStep); }
  void SBZoomPageWidthClick() { SetZoomFactor(ZoomPageWidthFactor()); }
  void SBZoomPageClick() { SetZoomFactor(ZoomPageFactor()); }
  void PreviousPageClick() { SetCurrentPage(page_ - 1); }
  void NextPageClick() { SetCurrentPage(page_ + 1); }
  void FilePreview1PageChange();
  void FilePreview1ZoomChange();
  // Left button zooms in, any other out.
  void ScrollBox1MouseDown(Qt::MouseButton button);
  // Up and Down scroll, Page Up and Page Down turn pages; true when handled.
  bool FormKeyDown(QKeyEvent* event);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormClose();
  void Redraw();
  double FitZoom(int width, int height, bool wholePage) const;

  QIODevice* stream_ = nullptr;
  std::unique_ptr<TReportPlayback> playback_;
  bool firstActivation_ = true;
  int page_ = 0;
  double zoom_ = 100;
  QImage image_;
  int ppi_ = 96;

  QScrollArea* scrollBox_ = nullptr;
  QWidget* pageView_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QToolButton* zoomIn_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  QToolButton* zoomWidth_ = nullptr;
  QToolButton* zoomPage_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
};
