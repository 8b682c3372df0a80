#pragma once
// Bounds that may lie anywhere in the 32-bit range: a card file may hold any
// legal values, so edges are computed in 64 bits and brought back into the
// integer range only where a value is stored or handed to the screen.
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <limits>

// Bounds as the four stored numbers; no edge is computed from them, so values at
// the ends of the integer range are safe to hold and compare.
struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TBounds& o) const {
    return Left == o.Left && Top == o.Top && Width == o.Width && Height == o.Height;
  }
  bool operator!=(const TBounds& o) const { return !(*this == o); }
};

// Edges in 64 bits; Right and Bottom lie just past the last pixel.
struct TEdges {
  int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int64_t x, int64_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool Overlaps(const TEdges& o) const {
    return std::max(Left, o.Left) < std::min(Right, o.Right) && std::max(Top, o.Top) < std::min(Bottom, o.Bottom);
  }
  TEdges Grown(int64_t by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
  TEdges Intersected(const TEdges& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
  }
};

// A rectangle on the screen, for edges already cut to it.
inline QRect ScreenRect(const TEdges& e) {
  return QRect(QPoint(int(e.Left), int(e.Top)), QPoint(int(e.Right - 1), int(e.Bottom - 1)));
}

inline TEdges EdgesOf(const TBounds& b) {
  return {b.Left, b.Top, int64_t(b.Left) + b.Width, int64_t(b.Top) + b.Height};
}

// The nearest value in the integer range.
inline int Saturated(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Screen coordinates far beyond any panel: what lies further out is drawn or
// placed at this distance, where it looks the same and sums cannot overflow.
constexpr int64_t kFarAway = int64_t(1) << 22;  // twice this is still a widget size
inline int OnScreen(int64_t v) { return int(std::clamp<int64_t>(v, -kFarAway, kFarAway)); }
