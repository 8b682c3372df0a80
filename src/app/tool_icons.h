#pragma once
// Icons of the drawing tools and tool-bar toggles, drawn in code so they stay
// crisp at any scale and need no image files.
#include <QIcon>

enum class ToolIcon {
  Pointer, Label, MultiLine, Symbol, Rectangle, Ellipse, RoundRect, Line, Image, SuperShape, RichText, SuperText,
  Grid, Snap, BackgroundArt
};

QIcon MakeToolIcon(ToolIcon icon);
