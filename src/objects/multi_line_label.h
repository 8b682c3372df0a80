#pragma once
// Multi-line text: a list of lines in one font, each aligned within the width,
// optionally word-wrapped to it. TGMultiLineLabel is the class the tool creates.
#include <memory>

#include "objects/object_types.h"
#include "platform/string_list.h"
#include "surface/graphic_control.h"

class TGMultiLineBaseLabel : public TGGraphicControl {
  QUILLET_PERSISTENT(TGMultiLineBaseLabel)

 public:
  explicit TGMultiLineBaseLabel(TComponent* owner);
  void InitNew() override;

  TStringList* Items() const { return items_.get(); }
  void SetItems(TStringList* value);
  // Stored and copied only; nothing depends on it.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

  // The lines as broken at the current width by the last re-wrap.
  TStringList* WrappedLines() const { return wrappedLines_.get(); }
  // True when WrappedLines no longer matches the text, width or font.
  bool WrapPending() const { return wrapPending_; }

  void ApplyFont(TFont* font) override;

 protected:
  // Every move or resize, also by zooming, re-breaks the lines.
  void BoundsSet() override { Rewrap(); }
  // Asks for the lines to be broken again (only while WordWrap is on); the
  // text layout re-breaks them before they are next used.
  virtual void Rewrap();

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  bool wrapPending_ = false;
  std::unique_ptr<TStringList> items_;
  std::unique_ptr<TStringList> wrappedLines_;
};

class TGMultiLineLabel : public TGMultiLineBaseLabel {
  QUILLET_PERSISTENT(TGMultiLineLabel)

 public:
  explicit TGMultiLineLabel(TComponent* owner) : TGMultiLineBaseLabel(owner) {}
};
