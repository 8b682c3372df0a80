/*
 * Saves and loads card objects as one list written by TWriter and read by TReader. Each save goes
 * through WriteFileSafely, which writes into a QSaveFile and replaces the target only on commit.
 * Each read goes through ReadObjects, which sets up the naming and method hooks on the reader
 * before reading. Duplicate sends one object through an in-memory buffer, and LoadWithOffset
 * shifts each loaded control by kPasteOffset before passing it on.
 */
#include "document/card_file.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <memory>

#include "document/component_stream.h"
#include "platform/exceptions.h"

void WriteFileSafely(const QString& fileName, const std::function<void(QIODevice*)>& write) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFilerError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  write(&file);  // on an exception the temporary file is discarded with `file`
  // When commit fails, the target file keeps its earlier content and EWriteError is thrown.
  if (!file.commit())
    throw EWriteError(QString::fromLatin1(Msg::WriteError));
}

void TGLabelObjectFiler::WriteObjects(QIODevice* stream, const std::vector<TComponent*>& objects) const {
  TWriter writer(stream);
  writer.WriteListBegin();
  for (TComponent* object : objects) writer.WriteObjectRecord(object);
  writer.WriteListEnd();
  writer.FlushBuffer();
}

void TGLabelObjectFiler::SavePanel(const TControlContainer& panel, const QString& fileName) const {
  // The panel's controls are copied into a vector because WriteObjects takes one.
  const std::vector<TComponent*> objects(panel.Controls().begin(), panel.Controls().end());
  WriteFileSafely(fileName, [&](QIODevice* file) { WriteObjects(file, objects); });
}

QString TGLabelObjectFiler::FreshName(const TComponent* owner, int* from) {
  int n = from ? *from : 0;
  // Searches Component<n> from *from, or from 0, up to 1000. With no owner the first name tried is
  // taken. The stopping point is written back to *from, and the result is empty when every number
  // up to 1000 is taken.
  for (; n <= 1000; ++n) {
    const QString name = QStringLiteral("Component%1").arg(n);
    if (!owner || !owner->FindComponent(name)) break;
  }
  if (from) *from = n;
  return n <= 1000 ? QStringLiteral("Component%1").arg(n) : QString();
}

void TGLabelObjectFiler::InstallHooks(TReader& reader, TComponent* owner) const {
  reader.RequiredBase = objectBase_;
  // While one list is read no name is freed, so the smallest free number only grows.
  auto next = std::make_shared<int>(0);
  // Every object that is read gets a fresh Component name whatever it was stored under. The stored
  // name stays only when no fresh name is left and the owner does not already use it.
  reader.OnSetName = [owner, next](TReader&, TComponent*, QString& name) {
    const QString fresh = FreshName(owner, next.get());
    if (!fresh.isEmpty()) {
      name = fresh;
    } else if (owner && owner->FindComponent(name)) {
      // Every usual name is taken and so is the stored one: reading must not
      // fail on a name, so count on past the usual range.
      for (int n = 1001;; ++n) {
        const QString candidate = QStringLiteral("Component%1").arg(n);
        if (!owner->FindComponent(candidate)) {
          name = candidate;
          break;
        }
      }
    }
  };
  // Sets error to false for every lookup, so a stored method name that cannot be found does not
  // stop the read.
  reader.OnFindMethod = [](TReader&, const QString&, bool* error) { *error = false; };
}

void TGLabelObjectFiler::ReadObjects(QIODevice* stream, TComponent* owner, TControlContainer* parent,
                                     const std::function<void(TComponent*)>& each) const {
  TReader reader(stream);
  InstallHooks(reader, owner);
  reader.ReadComponents(owner, parent, each);
}

void TGLabelObjectFiler::SaveSelection(const std::vector<TComponent*>& selection, const QString& fileName) const {
  // An empty selection writes nothing and leaves any existing file as it was.
  if (selection.empty()) return;
  WriteFileSafely(fileName, [&](QIODevice* file) { WriteObjects(file, selection); });
}

void TGLabelObjectFiler::SaveObject(TComponent* object, const QString& fileName) const {
  WriteFileSafely(fileName, [&](QIODevice* file) { WriteObjects(file, {object}); });
}

void TGLabelObjectFiler::LoadWithOffset(TComponent* owner, TControlContainer* panel, const QString& fileName,
                                        const std::function<void(TComponent*)>& each) const {
  LoadPanel(owner, panel, fileName, [&](TComponent* object) {
    // An object already at the far edge of the coordinate range stays there.
    if (auto* control = dynamic_cast<TControl*>(object))
      control->SetBounds(SaturatedInt(int64_t(control->Left()) + kPasteOffset),
                         SaturatedInt(int64_t(control->Top()) + kPasteOffset), control->Width(), control->Height());
    if (each) each(object);
  });
}

TComponent* TGLabelObjectFiler::Duplicate(TComponent* object, TComponent* owner, TControlContainer* parent) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer is written, closed and reopened for reading, so the reader starts at the first
  // byte.
  buffer.open(QIODevice::WriteOnly);
  WriteObjects(&buffer, {object});
  buffer.close();
  buffer.open(QIODevice::ReadOnly);
  TComponent* copy = nullptr;
  // copy ends up holding the last object read and stays null if nothing was read.
  ReadObjects(&buffer, owner, parent, [&](TComponent* c) { copy = c; });
  return copy;
}

void TGLabelObjectFiler::LoadPanel(TComponent* owner, TControlContainer* panel, const QString& fileName,
                                   const std::function<void(TComponent*)>& each) const {
  QFile file(fileName);
  // A missing file loads nothing and raises no error; a file that exists but cannot be opened
  // throws EFilerError.
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly))
    throw EFilerError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  ReadObjects(&file, owner, panel, each);
}
