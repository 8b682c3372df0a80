#pragma once
// The 8-bit text of card files: Windows code page 1252.
#include <QByteArray>
#include <QString>

// Decodes code-page bytes. Bytes the code page leaves undefined map to the
// control characters of the same value, so every byte survives a round trip.
QString FromCp1252(const char* data, qsizetype size);
inline QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }

// Encodes text; returns false in *ok when a character has no code-page byte
// (that character is then written as '?', so callers that must not lose text check ok).
QByteArray ToCp1252(const QString& text, bool* ok = nullptr);
