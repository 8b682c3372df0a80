/*
 * Lets a later start of the program pass one line to the first instance over a QLocalSocket named
 * by a per-user, per-folder key. The first instance calls Listen, which serves the key and answers
 * each line with "ok" before handing the line to the callback. A later instance calls
 * SendToRunning, which reports success only when that answer arrives.
 */
#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/application_folder.h"

TSingleInstance::TSingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

QString TSingleInstance::DefaultKey() {
  const QByteArray folder = ApplicationFolder().toUtf8();
  const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
  // The folder is reduced to the first 12 hex digits of its SHA-1 to keep the name short; USER
  // falls back to a fixed word when it is unset.
  return QStringLiteral("quillet-%1-%2")
      .arg(user, QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12)));
}

bool TSingleInstance::SendToRunning(const QByteArray& message, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(key_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(message + '\n');
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The first instance answers once it has taken the request.
  return socket.waitForReadyRead(timeoutMs);
}

bool TSingleInstance::Listen(std::function<void(const QByteArray&)> onMessage) {
  onMessage_ = std::move(onMessage);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A failed listen is taken to mean a leftover server name. It is removed once and the listen is
  // tried one more time.
  if (!server_->listen(key_)) {
    // Left behind by an instance that ended without closing it (nobody answered).
    QLocalServer::removeServer(key_);
    if (!server_->listen(key_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Waits for a whole line; a partial line stays buffered until the next readyRead.
        if (!socket->canReadLine()) return;
        const QByteArray message = socket->readLine().trimmed();
        // The reply goes out before the callback runs, so the sender's wait does not depend on how
        // long the callback takes.
        socket->write("ok\n");
        socket->flush();
        socket->disconnectFromServer();
        if (onMessage_) onMessage_(message);
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}
