#pragma once
// Reads RTF into a QTextDocument: text with fonts, sizes, colours, styles and
// paragraph formatting. Everything else (pictures, tables of styles, fields'
// instructions, headers, footnotes) is skipped.
#include <QByteArray>
#include <QString>

class QTextDocument;

// Deepest nesting of groups that a document may have.
constexpr int kRtfMaxDepth = 250;

// Replaces the content of doc with the document in rtf. On malformed input returns
// false, leaves doc empty and says why in *error.
bool ReadRtf(const QByteArray& rtf, QTextDocument* doc, QString* error = nullptr);
