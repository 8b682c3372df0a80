#pragma once
// A one-line description of a document's text and formatting, so tests compare
// whole documents in a readable way:
//   qc li=10: "Bold"{Arial 14 b fg#ff0000} " text"{Arial 14} / "next"{Arial}
// Paragraphs are separated by " / "; a run lists its family, its size unless 12,
// b i u s sup sub, and its colours. An empty paragraph shows the format of its mark.
// Letters stand as they are; other characters beyond ASCII as \uXXXX.
#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

inline QString DumpCharFormat(const QTextCharFormat& f) {
  QStringList parts;
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) parts << families.front();
  if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() != 12) parts << QString::number(f.fontPointSize());
  if (f.fontWeight() >= QFont::DemiBold) parts << "b";
  if (f.fontItalic()) parts << "i";
  if (f.fontUnderline()) parts << "u";
  if (f.fontStrikeOut()) parts << "s";
  if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) parts << "sup";
  if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) parts << "sub";
  if (f.foreground().style() != Qt::NoBrush) parts << "fg" + f.foreground().color().name();
  if (f.background().style() != Qt::NoBrush) parts << "bg" + f.background().color().name();
  return "{" + parts.join(' ') + "}";
}

inline QString DumpBlockFormat(const QTextBlockFormat& f) {
  QStringList parts;
  const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignJustify) parts << "qj";
  else if (a & Qt::AlignHCenter) parts << "qc";
  else if ((a & Qt::AlignRight) && !(a & Qt::AlignLeft)) parts << "qr";
  auto add = [&parts](const char* name, qreal v) {
    if (v != 0) parts << QString("%1=%2").arg(name).arg(v);
  };
  add("li", f.leftMargin());
  add("ri", f.rightMargin());
  add("fi", f.textIndent());
  add("sb", f.topMargin());
  add("sa", f.bottomMargin());
  switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: parts << QString("sl=%1%").arg(f.lineHeight()); break;
    case QTextBlockFormat::FixedHeight: parts << QString("sl=%1px").arg(f.lineHeight()); break;
    case QTextBlockFormat::MinimumHeight: parts << QString("sl>=%1px").arg(f.lineHeight()); break;
    default: break;
  }
  if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) parts << "page";
  return parts.isEmpty() ? QString() : parts.join(' ') + ": ";
}

inline QString DumpText(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == '"' || c == '\\') out += QString("\\") + c;
    else if (c == '\t') out += "\\t";
    else if (c.unicode() == 0x2028) out += "\\n";
    else if (c.unicode() < 0x20 || (c.unicode() > 0x7E && !c.isLetter()))
      out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    else out += c;
  }
  return '"' + out + '"';
}

inline QString Dump(const QTextDocument& doc) {
  QStringList blocks;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QStringList runs;
    for (auto it = b.begin(); !it.atEnd(); ++it)
      runs << DumpText(it.fragment().text()) + DumpCharFormat(it.fragment().charFormat());
    if (runs.isEmpty()) runs << "mark" + DumpCharFormat(b.charFormat());
    blocks << DumpBlockFormat(b.blockFormat()) + runs.join(' ');
  }
  return blocks.join(" / ");
}
