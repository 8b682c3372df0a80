#pragma once
// The cursors of the surface, by the numbers the program has always used, and the
// hand and magnifier shapes drawn in code.
#include <QCursor>

namespace Cursors {
constexpr int crDefault = 0, crGrabHand = 6, crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
              crPointHand = -10, crDrag = -12;
QCursor Cursor(int id);
// The grab hand over a selection, the pointing hand over objects and the
// magnifier of the preview.
QCursor GrabHand();
QCursor PointHand();
QCursor Magnifier();
}  // namespace Cursors
