#pragma once
// A CUPS scheduler of the test program's own: configuration, spool and socket in a
// temporary folder, queues added with lpadmin, stopped (by its own process id) when
// the tests end. Qt's printer support finds it through CUPS_SERVER, which must be
// set before anything asks for printers: include this header in the test program
// and the variable is set while the program starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>

class PrivateCups : public ::testing::Environment {
 public:
  // The scheduler with these queues (the first is the default); null, with the
  // reason in Problem(), when CUPS cannot run here.
  static PrivateCups* Get(const QStringList& queues) {
    PrivateCups& cups = Instance();
    if (!cups.process_) cups.Start();
    if (!cups.process_) return nullptr;
    for (const QString& q : queues)
      if (!cups.queues_.contains(q) && !cups.AddQueue(q, cups.queues_.isEmpty())) return nullptr;
    return &cups;
  }
  static QString Problem() { return Instance().problem_; }
  static QString Socket() { return Folder() + QStringLiteral("/cups.sock"); }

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

  static bool Write(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
  }

  void Start() {
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
    lpadmin_ = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty() || lpadmin_.isEmpty()) {
      problem_ = QStringLiteral("cupsd or lpadmin is not installed");
      return;
    }
    const QString d = Folder();
    for (const char* sub : {"spool", "cache", "state", "log", "tmp"}) QDir().mkpath(d + '/' + sub);
    const QString conf = QStringLiteral(
                             "Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(Socket());
    const QString files = QStringLiteral(
                              "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                              "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                              "PageLog %1/log/page_log\nSystemGroup root\nFileDevice Yes\n")
                              .arg(d);
    if (!Write(d + "/cupsd.conf", conf) || !Write(d + "/cups-files.conf", files)) {
      problem_ = QStringLiteral("cannot write the scheduler's configuration");
      return;
    }
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Nothing is left running should the test program die before it stops the scheduler.
    p->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    p->start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!p->waitForStarted(5000)) {
      problem_ = QStringLiteral("cupsd did not start");
      return;
    }
    if (!QTest::qWaitFor([] { return QFileInfo(Socket()).exists(); }, 5000)) {
      problem_ = QStringLiteral("cupsd did not open its socket");
      p->kill();
      p->waitForFinished(5000);
      return;
    }
    process_ = std::move(p);
  }

  bool AddQueue(const QString& name, bool makeDefault) {
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    QStringList args = {"-p", name, "-v", "file:///dev/null", "-E"};
    if (QFileInfo::exists(ppd)) args << "-P" << ppd;
    if (!Run(args) || (makeDefault && !Run({"-d", name}))) return false;
    queues_ << name;
    return true;
  }

  bool Run(const QStringList& args) {
    QProcess lpadmin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), Socket());
    lpadmin.setProcessEnvironment(env);
    lpadmin.start(lpadmin_, args);
    if (lpadmin.waitForFinished(10000) && lpadmin.exitStatus() == QProcess::NormalExit && lpadmin.exitCode() == 0)
      return true;
    problem_ = QStringLiteral("lpadmin %1 failed: %2").arg(args.join(' '), QString::fromLocal8Bit(lpadmin.readAllStandardError()));
    return false;
  }

  void Stop() {
    if (process_) {
      process_->terminate();
      if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
      }
      process_.reset();
    }
    queues_.clear();
    QDir(Folder()).removeRecursively();
  }

  std::unique_ptr<QProcess> process_;
  QStringList queues_;
  QString lpadmin_;
  QString problem_;
};

// Qt's printer support reads CUPS_SERVER once, at its first question.
inline const bool kPrivateCupsServer = [] {
  qputenv("CUPS_SERVER", PrivateCups::Socket().toUtf8());
  return true;
}();
