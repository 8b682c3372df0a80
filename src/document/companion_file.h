#pragma once
// The companion of a card file: a text file whose first line is the path of the
// card's background art. It exists only while the card has background art.
#include <QString>

// The companion of a card: the card file's own name with the extension ".QLX".
QString CompanionPath(const QString& cardPath);
// The companion as older versions named it: the whole path cut before its first
// full stop, then ".QLX". Under a folder such as ".local" that names a file
// outside the card's folder, so it is only ever used when it lies beside the card.
QString LegacyCompanionPath(const QString& cardPath);
// The companion to read when opening: the card's own, else the legacy one if it
// exists and lies in the card's folder; empty when there is none.
QString ExistingCompanion(const QString& cardPath);

// The first line of the companion, empty when it cannot be read.
QString ReadCompanion(const QString& companionPath);
// Writes the one line (with CR LF) through a temporary file; raises on failure.
void WriteCompanion(const QString& companionPath, const QString& backgroundArt);

// Records the card's background art in the card's own companion, or removes that
// companion when the card has none. A legacy companion beside the card may belong
// to another card ("acme.QLX" of "acme.QLT" for "acme.v2.QLT"), so it is never
// touched; while one is there, a card without art keeps an empty companion of its
// own, which opening reads instead. Raises on failure.
void SaveCompanion(const QString& cardPath, const QString& backgroundArt);
// Removes the card's own companion, never a legacy one.
void DeleteCompanion(const QString& cardPath);
