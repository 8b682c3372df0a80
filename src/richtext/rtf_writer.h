#pragma once
// Writes a QTextDocument as compact RTF 1.x: a font and a colour table, code page
// 1252 with \u for every character beyond it, and the character and paragraph
// formatting that the reader reads back.
#include <QByteArray>

class QTextDocument;

QByteArray WriteRtf(const QTextDocument& doc);
