/*
 * Registers the published properties of TPen and TBrush and routes their state changes through
 * Changed. Each class description is built once, on first use, and kept for the rest of the
 * program.
 */
#include "platform/pen_brush.h"

// The defaults given here match the field initial values in the header.
const TClassInfo& TPen::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TPen>("TPen", &TPersistent::StaticClassInfo())
                                      .Ord("Color", Types::Color(), &TPen::Color, &TPen::SetColor, Colors::clBlack)
                                      .Ord("Mode", Types::PenMode(), &TPen::Mode, &TPen::SetMode, pmCopy)
                                      .Ord("Style", Types::PenStyle(), &TPen::Style, &TPen::SetStyle, psSolid)
                                      .Ord("Width", Types::Integer(), &TPen::Width, &TPen::SetWidth, 1)
                                      .Build();
  return *info;
}

void TPen::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TPen::SetMode(TPenMode v) {
  // Values past the last known mode are ignored, as are unchanged ones, so Changed fires only on a
  // real change.
  if (v > pmNotXor || v == mode_) return;
  mode_ = v;
  Changed();
}
void TPen::SetStyle(TPenStyle v) {
  if (v > psInsideFrame || v == style_) return;
  style_ = v;
  Changed();
}
void TPen::SetWidth(int v) {
  // Negative widths are ignored; zero is accepted.
  if (v < 0 || v == width_) return;
  width_ = v;
  Changed();
}
// Fields are copied directly rather than through the setters, and Changed is called once even when
// nothing differs. A source that is not a TPen goes to TPersistent::Assign, which throws
// EConvertError.
void TPen::Assign(const TPersistent& source) {
  const auto* p = dynamic_cast<const TPen*>(&source);
  if (!p) return TPersistent::Assign(source);
  color_ = p->color_;
  mode_ = p->mode_;
  style_ = p->style_;
  width_ = p->width_;
  Changed();
}

const TClassInfo& TBrush::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TBrush>("TBrush", &TPersistent::StaticClassInfo())
          .Ord("Color", Types::Color(), &TBrush::Color, &TBrush::SetColor, Colors::clWhite)
          .Ord("Style", Types::BrushStyle(), &TBrush::Style, &TBrush::SetStyle, bsSolid)
          .Build();
  return *info;
}

void TBrush::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TBrush::SetStyle(TBrushStyle v) {
  // Same rule as TPen: styles past bsDiagCross and unchanged styles are ignored.
  if (v > bsDiagCross || v == style_) return;
  style_ = v;
  Changed();
}
void TBrush::Assign(const TPersistent& source) {
  const auto* b = dynamic_cast<const TBrush*>(&source);
  if (!b) return TPersistent::Assign(source);
  color_ = b->color_;
  style_ = b->style_;
  Changed();
}
