#pragma once
// Card files: a list stream of the card's objects in child order (back to
// front), nothing else. Objects read from a card are renamed "Component" + n.
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

#include "platform/control.h"

class TReader;

class TGLabelObjectFiler {
 public:
  // Card objects only: reading refuses records of any class not descending from base.
  explicit TGLabelObjectFiler(const TClassInfo* objectBase = nullptr) : objectBase_(objectBase) {}

  // Writes every control of the container, in child order, as a list stream.
  // The file is written beside the target and renamed over it only when complete,
  // so a failure leaves any previous file whole. Raises EWriteError or EFilerError.
  void SavePanel(const TControlContainer& panel, const QString& fileName) const;
  // Reads the file's objects into owner and panel (a missing file does nothing).
  // Raises the stream's exceptions; objects read before a failure stay in the panel.
  void LoadPanel(TComponent* owner, TControlContainer* panel, const QString& fileName,
                 const std::function<void(TComponent*)>& each = nullptr) const;

  // The object clipboard: the given objects (the selection, in selection order) or
  // one object, written as a list stream. An empty list leaves the file untouched.
  void SaveSelection(const std::vector<TComponent*>& selection, const QString& fileName) const;
  void SaveObject(TComponent* object, const QString& fileName) const;
  // Reads the file like LoadPanel, moving every object 15 pixels right and down
  // right after it is read (before any object hears that loading is done).
  void LoadWithOffset(TComponent* owner, TControlContainer* panel, const QString& fileName,
                      const std::function<void(TComponent*)>& each = nullptr) const;
  // A copy of the object through a stream in memory, with a fresh name; null if
  // the copy could not be read back.
  TComponent* Duplicate(TComponent* object, TComponent* owner, TControlContainer* parent) const;

  static constexpr int kPasteOffset = 15;

  // The same on any stream.
  void WriteObjects(QIODevice* stream, const std::vector<TComponent*>& objects) const;
  void ReadObjects(QIODevice* stream, TComponent* owner, TControlContainer* parent,
                   const std::function<void(TComponent*)>& each = nullptr) const;

  // The hooks every card read installs: fresh names, harmless unknown methods.
  void InstallHooks(TReader& reader, TComponent* owner) const;
  // "Component" + the smallest n in 0..1000 that the owner does not hold; empty if
  // none is free. Searching starts at *from (no smaller n is free), which it updates.
  static QString FreshName(const TComponent* owner, int* from = nullptr);

 private:
  const TClassInfo* objectBase_;
};

// Writes a file through a temporary file in the same folder that replaces the
// target only once everything was written. The writer raises on failure.
void WriteFileSafely(const QString& fileName, const std::function<void(QIODevice*)>& write);
