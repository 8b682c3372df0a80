/*
 * Defines the exception hierarchy and the user-facing message texts. Exception holds a QString
 * message and caches its UTF-8 form for what(). QUILLET_EXCEPTION stamps out subclasses that take
 * the same constructor and report their own name. Because EReadError, EWriteError and
 * EClassNotFound derive from EFilerError, which derives from EStreamError, a handler for
 * EStreamError also catches all of them.
 */
#pragma once
// The exception classes of the card document: stream and file errors are thrown,
// caught by the command that started the operation and shown to the user.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
 public:
  explicit Exception(QString message) : message_(std::move(message)) {}
  const QString& Message() const { return message_; }
  // Clearing the cache makes the next what() encode the new message; without it, what() would keep
  // returning the old text.
  void SetMessage(QString message) { message_ = std::move(message); utf8_.clear(); }
  virtual const char* ClassName() const { return "Exception"; }
  const char* what() const noexcept override {
    // The cache is mutable so the const what() can fill it on first use. An empty message is
    // encoded again on every call, which still yields an empty string. The returned pointer stays
    // valid until SetMessage or destruction.
    if (utf8_.isEmpty()) utf8_ = message_.toUtf8();
    return utf8_.constData();
  }

 private:
  QString message_;
  mutable QByteArray utf8_;
};

// "using Base::Base" inherits the explicit QString constructor. #Name turns the class name into
// text, so EReadError's ClassName() returns "EReadError".
#define QUILLET_EXCEPTION(Name, Base)                              \
  class Name : public Base {                                       \
   public:                                                         \
    using Base::Base;                                              \
    const char* ClassName() const override { return #Name; }       \
  };

QUILLET_EXCEPTION(EStreamError, Exception)
QUILLET_EXCEPTION(EFilerError, EStreamError)
QUILLET_EXCEPTION(EReadError, EFilerError)
QUILLET_EXCEPTION(EWriteError, EFilerError)
QUILLET_EXCEPTION(EClassNotFound, EFilerError)
QUILLET_EXCEPTION(EComponentError, Exception)
QUILLET_EXCEPTION(EInvalidGraphic, Exception)
QUILLET_EXCEPTION(EConvertError, Exception)
QUILLET_EXCEPTION(EInvalidOperation, Exception)

// Messages of the stream and persistence errors, as the user sees them.
namespace Msg {
inline const char* const InvalidImage = "Invalid stream format";
inline const char* const InvalidPropertyValue = "Invalid property value";
inline const char* const ReadError = "Stream read error";
inline const char* const WriteError = "Stream write error";
inline const char* const PropertyReadOnly = "Property is read-only";
inline const char* const InvalidPropertyPath = "Invalid property path";
inline const char* const UnknownProperty = "Property does not exist";
// The %1, %2 and %3 placeholders are filled in order by QString::arg.
inline const char* const PropertyException = "Error reading %1.%2: %3";
inline const char* const ClassNotFound = "Class %1 not found";
inline const char* const AncestorNotFound = "Ancestor for '%1' not found";
inline const char* const DuplicateClass = "A class named %1 already exists";
inline const char* const DuplicateName = "A component named %1 already exists";
inline const char* const InvalidName = "'%1' is not a valid component name";
inline const char* const InvalidBitmap = "Bitmap image is not valid";
inline const char* const AssignError = "Cannot assign a %1 to a %2";
}  // namespace Msg
