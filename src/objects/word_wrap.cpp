#include "objects/word_wrap.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace {
struct EditControlGeometry {
  int frame = 1;
  qreal margin = 4;
  QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
};

// Read off a real control once: the frame and margin follow the style.
const EditControlGeometry& Geometry() {
  static const EditControlGeometry g = [] {
    EditControlGeometry r;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return r;
    QPlainTextEdit probe;
    r.frame = probe.frameWidth();
    r.margin = probe.document()->documentMargin();
    r.wrap = probe.wordWrapMode();
    return r;
  }();
  return g;
}
}  // namespace

qreal EditControlLineWidth(int controlWidth) {
  const EditControlGeometry& g = Geometry();
  const int64_t viewport = int64_t(controlWidth) - 2 * g.frame;  // a stored width may be INT_MIN
  // A control with no room lays its text out as if it were endless.
  if (viewport <= 0) return qreal(INT_MAX) - 2 * g.margin;
  return viewport - 2 * g.margin;
}

QStringList WrapLikeEditControl(const QStringList& lines, const QFont& font, int controlWidth) {
  const qreal width = EditControlLineWidth(controlWidth);
  QTextOption option;
  option.setWrapMode(Geometry().wrap);
  QStringList out;
  for (const QString& text : lines) {
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    bool any = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      out << text.mid(line.textStart(), line.textLength());
      any = true;
    }
    layout.endLayout();
    if (!any) out << QString();
  }
  return out;
}
