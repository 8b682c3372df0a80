#pragma once
// Keeps Quillet to one running instance per user and program folder: a second
// start hands its request (bring the window forward, maybe open a card) to the
// first through a local socket and ends before it creates a window.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

class TSingleInstance : public QObject {
 public:
  explicit TSingleInstance(const QString& key, QObject* parent = nullptr);
  // The key for this user and program folder.
  static QString DefaultKey();
  // True when a running instance took the message.
  bool SendToRunning(const QByteArray& message, int timeoutMs = 2000) const;
  // Listens for later starts; false when the key cannot be taken.
  bool Listen(std::function<void(const QByteArray&)> onMessage);

 private:
  QString key_;
  QLocalServer* server_ = nullptr;
  std::function<void(const QByteArray&)> onMessage_;
};
