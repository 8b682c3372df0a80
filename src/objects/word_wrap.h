#pragma once
// Word wrapping as a multi-line edit control (QPlainTextEdit without scroll bars)
// of a given outer width shows it: the control's frame and document margin come
// off the width, and every line breaks where the control's text layout breaks it.
#include <QFont>
#include <QStringList>

// The width the text lines get in an edit control of that outer width.
qreal EditControlLineWidth(int controlWidth);
// The visual lines of the text (one entry per typed line) in such a control.
QStringList WrapLikeEditControl(const QStringList& lines, const QFont& font, int controlWidth);
