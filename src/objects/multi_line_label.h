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

  // Breaks the lines again at the object's width, as an edit control of that
  // width with the object's (zoomed) font shows them; only while WordWrap is on.
  virtual void Rewrap();
  // Sizes the object to its lines: one line height per line, at least the current width.
  void FitToText();

  void BuildContextMenu(TCommandList& menu) override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double x, double y) override;
  void ApplyFont(TFont* font) override;
  void BoundsChanged() override;
  // The "Font" command.
  void ChooseFont();

 protected:
  // Every move or resize re-breaks the lines.
  void BoundsSet() override { Rewrap(); }
  // So does every new font, also the panel's when the object follows it.
  void FontChanged() override;
  // The lines shown: the wrapped ones while WordWrap is on.
  QStringList ShownLines() const;

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  float wrappedZoom_ = 1.0f;
  std::unique_ptr<TStringList> items_;
  std::unique_ptr<TStringList> wrappedLines_;
};

class TGMultiLineLabel : public TGMultiLineBaseLabel {
  QUILLET_PERSISTENT(TGMultiLineLabel)

 public:
  explicit TGMultiLineLabel(TComponent* owner) : TGMultiLineBaseLabel(owner) {}
  void BuildContextMenu(TCommandList& menu) override;
  // The "Text" command: the lines in the multi-line text editor.
  void EditLines();
};
