#pragma once
// Reading PDF files with poppler's tools, as a user would check them: page count,
// words with their boxes, fonts, images, and pages rendered to pictures.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace Poppler {

inline bool Available() {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts", "pdfimages", "pdftoppm"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  return true;
}

inline QString Run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int Pages(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(Run("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A word of the text layer: its box in inches from the page's top-left corner.
struct Word {
  QString text;
  int page;  // from 1
  double left, top, right, bottom;
};

inline std::vector<Word> Words(const QString& pdf) {
  std::vector<Word> words;
  const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
  int page = 0;
  static const QRegularExpression tag(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    words.push_back({m.captured(5), page, m.captured(1).toDouble() / 72, m.captured(2).toDouble() / 72,
                     m.captured(3).toDouble() / 72, m.captured(4).toDouble() / 72});
  }
  return words;
}

// "name type encoding emb sub uni object ID" rows of pdffonts, without the heading.
inline QStringList Fonts(const QString& pdf) {
  QStringList rows = Run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
  return rows.mid(2);
}

// Rows of "pdfimages -list" without the heading: one per image drawn on a page.
inline QStringList Images(const QString& pdf) {
  QStringList rows = Run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
  return rows.mid(2);
}

// The page rendered at dpi.
inline QImage Render(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString base = dir.filePath("page");
  Run("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-png",
                   "-singlefile", pdf, base});
  return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

}  // namespace Poppler
