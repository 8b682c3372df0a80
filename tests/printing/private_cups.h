#pragma once
// A CUPS scheduler of the test program's own, started by scripts/cups-test-server.sh:
// configuration, spool and socket in a temporary folder, queues added with lpadmin
// (printing nowhere, or through cups-pdf into a folder of their own), stopped by its
// own process id when the tests end. Qt's printer support finds it through
// CUPS_SERVER, which must be set before anything asks for printers: include this
// header in the test program and the variable is set while the program starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>

class PrivateCups : public ::testing::Environment {
 public:
  // The scheduler with these queues, which print nowhere (the first one added is
  // the default); null, with the reason in Problem(), when CUPS cannot run here.
  static PrivateCups* Get(const QStringList& queues) {
    PrivateCups& cups = Instance();
    if (!cups.process_) cups.Start();
    if (!cups.process_) return nullptr;
    for (const QString& q : queues)
      if (!cups.queues_.contains(q) && !cups.AddQueue(q, QStringLiteral("null"), QString())) return nullptr;
    return &cups;
  }
  // The scheduler with a queue that prints through cups-pdf into Output(queue), with
  // the printer description ppd (the cups-pdf one when empty); null when it cannot.
  static PrivateCups* GetPdf(const QString& queue, const QString& ppd = QString()) {
    PrivateCups* cups = Get({});
    if (!cups) return nullptr;
    if (!cups->queues_.contains(queue) && !cups->AddQueue(queue, QStringLiteral("pdf"), ppd)) return nullptr;
    return cups;
  }
  static QString Problem() { return Instance().problem_; }
  static QString Socket() { return Folder() + QStringLiteral("/cups.sock"); }
  static QString Script() { return QStringLiteral(QUILLET_SOURCE_DIR "/scripts/cups-test-server.sh"); }

  // The folder a pdf queue writes into, and the PDF files there, oldest first.
  static QString Output(const QString& queue) { return Folder() + QStringLiteral("/pdf/") + queue; }
  static QStringList OutputFiles(const QString& queue) {
    QStringList files;
    for (const QFileInfo& f : QDir(Output(queue)).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
      files << f.absoluteFilePath();
    return files;
  }
  // Waits until every job has left the queues; false after the timeout.
  bool WaitUntilIdle(int ms = 60000) {
    return QTest::qWaitFor([this] { return Run("lpstat", {"-o"}).trimmed().isEmpty(); }, ms);
  }
  // The lines the scheduler wrote to its page log ("queue job user date total copies ...").
  static QStringList PageLog() {
    QFile f(Folder() + QStringLiteral("/log/page_log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Runs a CUPS client program against the scheduler; its standard output.
  static QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), Socket());
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }

  void TearDown() override { Stop(); }
  ~PrivateCups() override { Stop(); }

 private:
  static QString Folder() {
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/quillet-cups-%1").arg(QCoreApplication::applicationPid());
    return folder;
  }
  static PrivateCups& Instance() {
    static PrivateCups* cups = [] {
      auto* c = new PrivateCups;
      ::testing::AddGlobalTestEnvironment(c);  // gtest owns it and calls TearDown at the end
      return c;
    }();
    return *cups;
  }

  void Start() {
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"}).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/local/sbin"}).isEmpty()) {
      problem_ = QStringLiteral("cupsd or lpadmin is not installed");
      return;
    }
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), env.value(QStringLiteral("PATH")) + QStringLiteral(":/usr/sbin:/usr/local/sbin"));
    p->setProcessEnvironment(env);
    // The script becomes cupsd (exec): nothing is left running should the test
    // program die before it stops the scheduler.
    p->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    p->start(QStringLiteral("/bin/bash"), {Script(), "run", Folder()});
    if (!p->waitForStarted(5000)) {
      problem_ = QStringLiteral("cupsd did not start");
      return;
    }
    if (!QTest::qWaitFor([&p] { return QFileInfo(Socket()).exists() || p->state() == QProcess::NotRunning; }, 10000) ||
        p->state() == QProcess::NotRunning) {
      problem_ = QStringLiteral("cupsd did not open its socket");
      p->kill();
      p->waitForFinished(5000);
      return;
    }
    process_ = std::move(p);
  }

  bool AddQueue(const QString& name, const QString& kind, const QString& ppd) {
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), env.value(QStringLiteral("PATH")) + QStringLiteral(":/usr/sbin:/usr/local/sbin"));
    script.setProcessEnvironment(env);
    QStringList args{Script(), "add-queue", Folder(), name, kind};
    if (!ppd.isEmpty()) args << ppd;
    script.start(QStringLiteral("/bin/bash"), args);
    if (script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0) {
      queues_ << name;
      return true;
    }
    problem_ = QStringLiteral("adding queue %1 failed: %2").arg(name, QString::fromLocal8Bit(script.readAllStandardError()));
    return false;
  }

  // Also run by the destructor after main has returned, when the folder's name is
  // gone with the other statics: then there is nothing left to stop.
  void Stop() {
    if (!process_) return;
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
    process_.reset();
    // The queues' cups-pdf settings and the folder.
    QProcess::execute(QStringLiteral("/bin/bash"), {Script(), "stop", Folder()});
    queues_.clear();
    QDir(Folder()).removeRecursively();
  }

  std::unique_ptr<QProcess> process_;
  QStringList queues_;
  QString problem_;
};

// Qt's printer support reads CUPS_SERVER once, at its first question.
inline const bool kPrivateCupsServer = [] {
  qputenv("CUPS_SERVER", PrivateCups::Socket().toUtf8());
  return true;
}();
