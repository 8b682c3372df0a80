/*
 * Gives gtest readable failure output for QString (quoted text), QByteArray (space-separated hex)
 * and QRect (position and size); the overloads sit in Qt's namespace so argument-dependent lookup
 * finds them.
 */
#pragma once
// Readable gtest output for Qt values.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}
QT_END_NAMESPACE
