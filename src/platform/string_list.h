#pragma once
// A list of text lines, stored as "Strings" (a list of string values).
#include <QStringList>

#include "platform/graphics_object.h"

class TStringList : public TGraphicsObject {
  QUILLET_PERSISTENT(TStringList)

 public:
  const QStringList& Lines() const { return lines_; }
  void SetLines(const QStringList& lines);
  int Count() const { return int(lines_.size()); }
  void Add(const QString& line);
  void Clear();
  // All lines joined by CR LF, as the platform's text of a list.
  QString Text() const;

  void Assign(const TPersistent& source) override;
  void DefineProperties(TPropertyFiler& filer) override;

 private:
  QStringList lines_;
};
