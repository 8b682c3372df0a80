// "quillet print" as a script uses it: the real program writing a PDF or printing on
// a CUPS queue of the test's own, checked with poppler; its refusals and exit status.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "document/card_file.h"
#include "document/companion_file.h"
#include "objects/card_classes.h"
#include "objects/shapes.h"
#include "objects/text_label.h"
#include "printing/poppler.h"
#include "printing/private_cups.h"
#include "qt_printers.h"
#include "settings_fixture.h"

namespace {

// exitCode stays −1 if the program never reports one, and out and err hold its standard output and
// error as text.
struct Outcome {
  int exitCode = -1;
  QString out, err;
};

class PrintVerb : public ::testing::Test {
 protected:
  // Each test gets a new temporary folder holding card.QLT: a "Quillet" label 20 pixels in from
  // the card's corner and a shape, so every printed card yields one word.
  void SetUp() override {
    if (!Poppler::Available()) GTEST_SKIP() << "poppler-utils is not installed";
    RegisterCardClasses();
    auto* label = new TGPLabel(&owner);
    label->SetParent(&panel);
    label->InitNew();
    label->SetName("Special1");
    label->SetCaption("Quillet");
    label->SetBounds(20, 20, 120, 30);
    auto* rect = new TBCShapes(&owner);
    rect->SetParent(&panel);
    rect->SetName("Special2");
    rect->SetBounds(96, 96, 96, 48);
    TGLabelObjectFiler().SavePanel(panel, Card());
  }
  QString Card() const { return dir.filePath("card.QLT"); }
  QString Pdf() const { return dir.filePath("out.pdf"); }

  // Runs the program for real and waits up to two minutes for it to finish.
  Outcome Quillet(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // CUPS_SERVER too
    // QUILLET_HOME points the child at the test's folder, so its settings are read from there and
    // nothing outside it is touched.
    env.insert("QUILLET_HOME", dir.path());
    p.setProcessEnvironment(env);
    p.start(QUILLET_BINARY, args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }

  // The labels' words, in reading order.
  static std::vector<Poppler::Word> Labels(const QString& pdf) {
    std::vector<Poppler::Word> words;
    for (const Poppler::Word& w : Poppler::Words(pdf))
      if (w.text == "Quillet") words.push_back(w);
    return words;
  }

  QTemporaryDir dir;
  TComponent owner{nullptr};
  TControlContainer panel;
};

// The label's 20-pixel offset, at 96 pixels per inch, converted to inches.
constexpr double kLabel = 20 / 96.0;

TEST_F(PrintVerb, PositionsPagesAndTheOutlinePage) {
  struct Case {
    const char* name;
    QStringList options;
    int pages;
    std::vector<int> positions;  // where a label is, from 1, on every page
  } cases[] = {
      {"every position by default", {}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"positions 1, 4 and 10", {"--positions", "1,4,10"}, 1, {1, 4, 10}},
      {"all", {"--positions", "all", "--pages", "2"}, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"three pages of position 7", {"--positions", "7", "--pages", "3"}, 3, {7}},
      {"outline test page", {"--outline"}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Pdf());
    const Outcome r = Quillet(QStringList{"print", Card(), "--pdf", Pdf()} + c.options);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Poppler::Pages(Pdf()), c.pages);
    const auto words = Labels(Pdf());
    // On the outline page, positions is empty, so no words are expected and the loop below does
    // not run.
    ASSERT_EQ(words.size(), c.positions.size() * size_t(c.pages));
    for (size_t i = 0; i < words.size(); ++i) {
      // i modulo the number of positions gives the position on its page, and i divided by it gives
      // the page; for three pages of position 7 with i = 2, p is 6 and the page is 3.
      const int p = c.positions[i % c.positions.size()] - 1;
      EXPECT_EQ(words[i].page, int(i / c.positions.size()) + 1);
      // Columns start 0.75 inch in and are 3.5 inches apart; for p = 6 (column 1) left is 0.75 +
      // 0.208 = 0.958.
      EXPECT_NEAR(words[i].left, 0.75 + (p % 2) * 3.5 + kLabel, 0.06) << "position " << p + 1;
      // Rows start 0.5 inch down and are 2 inches apart; for p = 6 (row 4) top is 0.5 + 6 + 0.208
      // = 6.708.
      EXPECT_NEAR(words[i].top, 0.5 + (p / 2) * 2.0 + kLabel, 0.06) << "position " << p + 1;
    }
  }
}

TEST_F(PrintVerb, LayoutFineTuningAndBackgroundArtOfTheSettingsAndTheCard) {
  TPreferences prefs;
  LoadPredefinedLayout(9, prefs.Layout);  // L7413 on A4
  prefs.FineTuning.TopMarginNudge = -8;
  const QByteArray home = qgetenv("QUILLET_HOME");
  // SavePreferences writes where QUILLET_HOME points, so the variable is switched only for the
  // save and then restored; the child gets the same folder through Quillet().
  qputenv("QUILLET_HOME", dir.path().toUtf8());  // the program's folder of the run below
  SavePreferences(prefs);
  qputenv("QUILLET_HOME", home);
  QImage art(70, 40, QImage::Format_RGB32);
  art.fill(Qt::green);
  ASSERT_TRUE(art.save(dir.filePath("art.bmp"), "BMP"));
  // A companion file next to the card names the bitmap, and the program must draw it as the card's
  // background art.
  WriteCompanion(CompanionPath(Card()), dir.filePath("art.bmp"));

  const Outcome r = Quillet({"print", Card(), "--pdf", Pdf(), "--positions", "2", "--preview-outline"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(Poppler::Run("pdfinfo", {Pdf()}).contains("(A4)"));
  const auto words = Labels(Pdf());
  ASSERT_EQ(words.size(), 1u);
  // Position 2 is in the second column, one card width of 3.543 inches to the right.
  EXPECT_NEAR(words[0].left, 0.591 + 3.543 + kLabel, 0.06);
  // The −0.25 inch is the upward shift the test expects from the negative top-margin nudge.
  EXPECT_NEAR(words[0].top, 0.846 - 0.25 + kLabel, 0.06);
  EXPECT_EQ(Poppler::Images(Pdf()).size(), 1) << "the background art";
  // The art fills 3.5 by 2 inches from the card's corner; the card is 3.543 inches
  // wide, and the preview's light-grey outline shows at its right edge.
  const QImage page = Poppler::Render(Pdf(), 1, 100);
  const double x = 0.591 + 3.543, y = 0.846 - 0.25;
  auto at = [&](double dx, double dy) { return page.pixel(int(std::lround((x + dx) * 100)), int(std::lround((y + dy) * 100))); };
  EXPECT_GT(qGreen(at(0.2, 0.2)), 240) << "the art's green at the card's corner";
  EXPECT_LT(qRed(at(0.2, 0.2)), 10);
  EXPECT_EQ(at(3.52, 1.0), 0xFFFFFFFF) << "beyond the art, inside the card";
  int edge = 255;  // the darkest pixel across the card's right edge
  // The outline may fall on a pixel next to the edge after rounding, so the darkest of the three
  // pixels across it is taken.
  for (int dx = -1; dx <= 1; ++dx) edge = std::min(edge, qGray(at(3.543 + dx / 100.0, 1.0)));
  EXPECT_LT(edge, 235) << "the card's outline";
  EXPECT_GT(edge, 150) << "in light grey";
}

TEST_F(PrintVerb, RefusalsSayWhyExitWithOneAndWriteNothing) {
  // Writes a five-byte file that the program must refuse to read as a card.
  WriteBytes(dir.filePath("bad.QLT"), QByteArray("\x01TPF1", 5));
  struct Case {
    const char* name;
    QStringList args;
    int exit;
    const char* says;
  } cases[] = {
      {"damaged card", {"print", dir.filePath("bad.QLT"), "--pdf", Pdf()}, 1, "EReadError: Invalid stream format"},
      {"missing card", {"print", dir.filePath("none.QLT"), "--pdf", Pdf()}, 1, "EFilerError: Cannot open file"},
      {"position outside the grid", {"print", Card(), "--pdf", Pdf(), "--positions", "1,11"}, 1,
       "Position 11 is not on the sheet: it has 10 positions (2 across, 5 down)."},
      {"position 0", {"print", Card(), "--pdf", Pdf(), "--positions", "0"}, 1, "Position 0 is not on the sheet"},
      {"no positions", {"print", Card(), "--pdf", Pdf(), "--positions", ","}, 1, "No card position to print on."},
      {"not a number", {"print", Card(), "--pdf", Pdf(), "--positions", "1,x"}, 1, "\"x\" is not a card position."},
      {"pages", {"print", Card(), "--pdf", Pdf(), "--pages", "0"}, 1, "The number of pages must be 1 to 99"},
      {"unknown printer", {"print", Card(), "--printer", "Nowhere"}, 1, "Unknown printer \"Nowhere\""},
      {"neither PDF nor printer", {"print", Card()}, 2, "usage:"},
      {"both", {"print", Card(), "--pdf", Pdf(), "--printer", "X"}, 2, "usage:"},
      {"unknown option", {"print", Card(), "--pdf", Pdf(), "--colour"}, 2, "usage:"},
      {"folder missing", {"print", Card(), "--pdf", dir.filePath("no/out.pdf")}, 1, "Cannot write"},
  };
  for (const Case& c : cases) {
    const Outcome r = Quillet(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.name;
    EXPECT_TRUE(r.err.contains(c.says)) << c.name << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << c.name;
    // Pdf() is never written by any case, and the "folder missing" case aims at a path inside a
    // folder that does not exist.
    EXPECT_FALSE(QFile::exists(Pdf())) << c.name;
  }
  // Both patterns, and QDir::Hidden, are needed to find temporary files next to the output,
  // including dot-files.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf*", ".*.pdf*"}, QDir::Files | QDir::Hidden), QStringList())
      << "no temporary files";
}

TEST_F(PrintVerb, PrintsOnACupsQueue) {
  PrivateCups* cups = PrivateCups::GetPdf("Sheets");
  if (!cups) GTEST_SKIP() << PrivateCups::Problem().toStdString();
  const int before = int(PrivateCups::OutputFiles("Sheets").size());
  // Three positions on each of two pages should give two pages with six labels in total.
  const Outcome r = Quillet({"print", Card(), "--printer", "Sheets", "--positions", "1,4,10", "--pages", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  ASSERT_TRUE(cups->WaitUntilIdle());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PrivateCups::OutputFiles("Sheets").size() > before; }, 30000));
  const QString out = PrivateCups::OutputFiles("Sheets").last();
  EXPECT_EQ(Poppler::Pages(out), 2) << "two copies of one page";
  EXPECT_EQ(Poppler::Words(out).size(), 6u) << "three labels a page";
}

}  // namespace
