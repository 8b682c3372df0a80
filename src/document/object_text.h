#pragma once
// The conventional text form of object records (object Name: Class ... end),
// for showing what a card file holds.
#include <QByteArray>
#include <QString>

// Converts one object record (with or without its "TPF0" signature) to text.
// Raises EReadError on malformed bytes.
QString ObjectRecordToText(const QByteArray& record);
