// The command-line verbs as a script uses them: the real program, its output and
// its exit status.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "document/card_file.h"
#include "objects/card_classes.h"
#include "objects/line_shape.h"
#include "objects/multi_line_label.h"
#include "objects/text_label.h"
#include "qt_printers.h"
#include "settings_fixture.h"

namespace {

// Result of one run of the program. exitCode starts at -1 so that a default Outcome never reads as
// a success; out holds standard output decoded as UTF-8.
struct Outcome {
  int exitCode = -1;
  QString out;
};

// Runs the built program with the given arguments and waits up to 60 seconds. QUILLET_HOME is set
// to home, so every run of a test shares that test's temporary folder. Only standard output is
// collected, so messages a verb writes elsewhere cannot be checked here.
Outcome Quillet(const QStringList& args, const QString& home) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QUILLET_HOME", home);
  p.setProcessEnvironment(env);
  p.start(QUILLET_BINARY, args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

class CommandLine : public ::testing::Test {
 protected:
  // Classes are registered before any object is built or saved. Only the label gets InitNew; the
  // dump test expects it to carry the default font name. The line is saved with just its name and
  // bounds.
  void SetUp() override {
    RegisterCardClasses();
    auto* label = new TGPLabel(&owner);
    label->SetParent(&panel);
    label->InitNew();
    label->SetName("Special1");
    label->SetCaption("Quillet");
    label->SetBounds(20, 20, 120, 30);
    auto* line = new TGLineShape(&owner);
    line->SetParent(&panel);
    line->SetName("Special2");
    line->SetBounds(10, 100, 200, 10);
    // Writes the two objects as card.QLT inside the temporary folder, so every test starts from
    // the same freshly saved card.
    TGLabelObjectFiler().SavePanel(panel, Card());
  }
  QString Card() const { return dir.filePath("card.QLT"); }

  QTemporaryDir dir;
  TComponent owner{nullptr};
  TControlContainer panel;
};

// The stored objects come back as Component0 and Component1, not as Special1 and Special2 set
// above. The label's bounds lead its text form, and the whole dump ends with "end" and a newline.
TEST_F(CommandLine, DumpPrintsEveryObjectInTheTextForm) {
  const Outcome r = Quillet({"dump", Card()}, dir.path());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.startsWith("object Component0: TGPLabel\n  Left = 20\n  Top = 20\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("  Caption = 'Quillet'\n"));
  EXPECT_TRUE(r.out.contains("  Font.Name = 'Arial'\n"));
  EXPECT_TRUE(r.out.contains("object Component1: TGLineShape\n"));
  EXPECT_TRUE(r.out.endsWith("end\n"));
}

// A damaged input must make dump exit with 1 and print exactly one line: the exception class, a
// colon and its message, with nothing else on standard output.
TEST_F(CommandLine, DamagedCardsPrintTheErrorAndExitWithOne) {
  struct Case {
    QByteArray bytes;
    const char* line;
  } cases[] = {
      {QByteArray("\x01TPF1", 5), "EReadError: Invalid stream format\n"},
      {QByteArray("\x01TPF0\x04TFoo\x01" "A\x00\x00\x00", 14), "EClassNotFound: Class TFoo not found\n"},
      {QByteArray("\x01", 1), "EReadError: Stream read error\n"},
  };
  for (const Case& c : cases) {
    // The same file name is overwritten for each case, so one case cannot leave a file behind for
    // the next.
    WriteBytes(dir.filePath("bad.QLT"), c.bytes);
    const Outcome r = Quillet({"dump", dir.filePath("bad.QLT")}, dir.path());
    EXPECT_EQ(r.exitCode, 1) << c.line;
    EXPECT_EQ(r.out, c.line);
  }
}

// The first resave is compared with the original through dump output, not bytes. After one read
// and write the objects carry the names reading gives, so a second resave must reproduce the first
// byte for byte. A failed resave must return 1 and leave out.QLT equal to again.QLT.
TEST_F(CommandLine, ResaveWritesTheCardAsSavedAndNeverHalfAFile) {
  const QString out = dir.filePath("out.QLT");
  ASSERT_EQ(Quillet({"resave", Card(), out}, dir.path()).exitCode, 0);
  EXPECT_EQ(Quillet({"dump", out}, dir.path()).out, Quillet({"dump", Card()}, dir.path()).out);
  // Read back under the names any card gets, and written again: the same bytes.
  const QString again = dir.filePath("again.QLT");
  ASSERT_EQ(Quillet({"resave", out, again}, dir.path()).exitCode, 0);
  EXPECT_EQ(ReadBytes(again), ReadBytes(out));
  // A damaged input leaves the target untouched.
  WriteBytes(dir.filePath("bad.QLT"), "nonsense");
  EXPECT_EQ(Quillet({"resave", dir.filePath("bad.QLT"), out}, dir.path()).exitCode, 1);
  EXPECT_EQ(ReadBytes(again), ReadBytes(out));
}

// At zoom 1.5 the 336 x 192 card becomes 504 x 288. The label at 20,20 of size 120 x 30 becomes
// 30,30 of size 180 x 45, so the first probe falls inside it. The line at 10,100 of size 200 x 10
// becomes 15,150 of size 300 x 15. The probe at 200,200 lies below both objects.
TEST_F(CommandLine, RenderDrawsTheCardWithItsTextAtTheZoom) {
  const QString png = dir.filePath("card.png");
  ASSERT_EQ(Quillet({"render", Card(), "--png", png, "--zoom", "1.5"}, dir.path()).exitCode, 0);
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(504, 288));  // 3.5 x 2 inches at 96 ppi, times 1.5
  // Counts the pixels in r whose grey level is below 100; both edges of r are included.
  auto darkIn = [&](QRect r) {
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    return dark;
  };
  EXPECT_GT(darkIn(QRect(30, 30, 120, 30)), 20);   // the label's text
  EXPECT_GT(darkIn(QRect(15, 150, 300, 15)), 100);  // the line
  EXPECT_EQ(darkIn(QRect(200, 200, 100, 50)), 0);   // empty card
  // render without --png is a usage error, which exits with 2.
  EXPECT_EQ(Quillet({"render", Card()}, dir.path()).exitCode, 2);  // usage
}

}  // namespace
