#pragma once
// The invisible rich-text editor through which every rich-text object on a form
// renders: it takes a copy of the object's document and paints its first page
// into any painter (screen, image, picture for paper).
#include <QColor>
#include <QTextDocument>
#include <memory>

#include "platform/component.h"

class QPainter;

// The name that objects look for, compared without regard to case.
inline const char* const kMasterRichTextName = "MasterWPRichText";

// Painting option: text only, no background and no cursor (the caller paints the background).
constexpr int kPaintTextOnly = 4;

class TRichTextMaster : public TComponent {
 public:
  explicit TRichTextMaster(TComponent* owner);

  // Takes a copy of the document.
  void SetDocument(const QTextDocument& doc);
  const QTextDocument& Document() const { return *doc_; }
  int Zoom() const { return zoom_; }
  void SetZoom(int percent) { zoom_ = percent > 0 ? percent : 100; }
  QColor BackgroundColor() const { return background_; }
  void SetBackgroundColor(const QColor& color) { background_ = color; }
  int PaintOptions() const { return options_; }
  void SetPaintOptions(int options) { options_ = options; }

  // Paints the first page at the painter's origin: the text is laid out to width
  // pixels at 100 % (so lines break alike at every zoom), scaled by the zoom, and
  // cut at height pixels and at the first page break.
  void PaintFirstPage(QPainter& painter, int width, int height);

 private:
  std::unique_ptr<QTextDocument> doc_;
  int zoom_ = 100;
  QColor background_ = Qt::white;
  int options_ = kPaintTextOnly;
};

// Walks the owners of the object up and returns the first master among each
// owner's components; null when there is none.
TRichTextMaster* FindMasterRichText(const TComponent* object);
