#pragma once
// Rich text: formatted text with mixed fonts, kept and stored as RTF. The
// rich-text engine formats and draws it through the form's master editor; this
// object holds the document, the background and the frame.
#include <QByteArray>
#include <QTextDocument>
#include <memory>

#include "objects/object_types.h"
#include "platform/color.h"
#include "platform/exceptions.h"
#include "platform/graphics_object.h"
#include "surface/graphic_control.h"

class TRichTextMaster;

QUILLET_EXCEPTION(ENoMasterWPRich, Exception)

// The document behind RTFText. It keeps the RTF bytes as a card held them (so a
// card read and written again holds the same bytes) and reads them into a
// document when one is asked for; an edited document is written back as RTF
// followed by four zero bytes. Stored as "Data" unless the document is empty.
class TRichTextStore : public TGraphicsObject {
  QUILLET_PERSISTENT(TRichTextStore)

 public:
  TRichTextStore();
  ~TRichTextStore() override;

  const QByteArray& Data() const { return data_; }
  void SetData(const QByteArray& data);
  // Empty: a single paragraph without text.
  bool Empty() const;
  // The document read from the bytes; empty when they are no RTF (ReadError says why).
  const QTextDocument& Document() const;
  QString ReadError() const;
  void SetDocument(const QTextDocument& doc);

  void Assign(const TPersistent& source) override;
  void DefineProperties(TPropertyFiler& filer) override;

 private:
  void Parse() const;

  QByteArray data_;
  mutable std::unique_ptr<QTextDocument> doc_;  // read on demand
  mutable QString error_;
};

class TGPRichBaseLabel : public TGGraphicControl {
  QUILLET_PERSISTENT(TGPRichBaseLabel)

 public:
  explicit TGPRichBaseLabel(TComponent* owner);

  TRichTextStore* RTFText() const { return rtfText_.get(); }
  // Takes a copy of the given document.
  void SetRTFText(TRichTextStore* value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TColor BGColor() const { return bgColor_; }
  void SetBGColor(TColor value);

  // Finds the master editor (ENoMasterWPRich without one) and opens the editor on a double-click.
  void Loaded() override;
  void BuildContextMenu(TCommandList& menu) override;
  TRichTextMaster* Master() const { return master_; }

  // Draws the object's content into a canvas whose origin is the object's top-left corner.
  void RenderTo(TCanvas& canvas);
  void Paint(TCanvas& canvas) override;
  // Paper gets the rendering as a picture, so the text stays text.
  void PrintTo(TBaseReport& report, double x, double y) override;
  // Opens the rich-text editor; on Ok the object takes its document.
  void EditRichText();
  void ChooseBackgroundColor();

 private:
  std::unique_ptr<TRichTextStore> rtfText_;
  TRichTextMaster* master_ = nullptr;
  TColor bgColor_ = Colors::clWhite;
  bool transparent_ = true;
  TBorderStyle borderStyle_ = bsSingle;
};
