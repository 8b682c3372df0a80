#pragma once
// Helpers for the sheet job tests: a card panel with a few objects, background art
// on disk, and the recorded page stream read back call by call.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "objects/card_classes.h"
#include "objects/shapes.h"
#include "objects/text_label.h"
#include "platform/component.h"
#include "printing/sheet_job.h"
#include "report/report_filer.h"
#include "report/report_stream.h"
#include "surface/business_card_panel.h"

// The pages of a recorded stream, each as the calls in the order they were made.
struct RecordedJob {
  std::vector<std::vector<TReportCall>> pages;
  int definedImages = 0;

  // The calls of one kind on a page.
  std::vector<TReportCall> Calls(size_t page, ReportStream::Op op) const {
    std::vector<TReportCall> out;
    for (const TReportCall& c : pages.at(page))
      if (c.Op == op) out.push_back(c);
    return out;
  }
};

inline RecordedJob ReadRecording(const QByteArray& stream) {
  RecordedJob job;
  TStreamReader r(stream.constData(), size_t(stream.size()));
  r.Take(4);
  r.U16();
  r.U16();
  r.Bytes();  // the header
  for (;;) {
    const uint8_t tag = r.U8();
    if (tag == uint8_t(ReportStream::kEndTag)) break;
    EXPECT_EQ(tag, uint8_t(ReportStream::kPageTag));
    const QByteArray page = r.Bytes();
    TStreamReader p(page.constData(), size_t(page.size()));
    std::vector<TReportCall> calls;
    while (!p.AtEnd()) {
      const uint8_t code = p.U8();
      if (code == ReportStream::opDefineImage || code == ReportStream::opDefinePicture) {
        p.I32();
        p.Bytes();
        ++job.definedImages;
        continue;
      }
      calls.push_back(p.Call(ReportStream::Op(code)));
    }
    job.pages.push_back(std::move(calls));
  }
  return job;
}

// A recording engine whose "printer" makes copies itself, or not.
class TestFiler : public TReportFiler {
 public:
  explicit TestFiler(QIODevice* stream, int maxCopies = 1) : TReportFiler(stream), maxCopies_(maxCopies) {
    SetDeviceMetrics(TDeviceMetrics{600, 600, 0, 0, 8.5, 11, 8.5, 11});
  }
  int MaxCopies() const override { return maxCopies_; }

 private:
  int maxCopies_;
};

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline void PutFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A card object that lets the test act while the job draws it.
class PrintSpy : public TGGraphicControl {
 public:
  explicit PrintSpy(TComponent* owner) : TGGraphicControl(owner) {}
  std::function<void()> OnPrint;
  void PrintTo(TBaseReport&, double, double) override {
    if (OnPrint) OnPrint();
  }
};

// A card with one rectangle 96 x 48 pixels at (96, 48): one inch right and half
// an inch down from the card's corner.
class SheetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCardClasses();
    rect = new TBCShapes(&owner);
    rect->SetParent(&panel);
    rect->SetBounds(96, 48, 96, 48);
    stream.open(QIODevice::WriteOnly);
  }
  void TearDown() override { panel.ClearObjects(); }

  // Runs the job into the recording and reads it back.
  RecordedJob Record(TSheetJob& job, int maxCopies = 1) {
    stream.close();
    stream.setData(QByteArray());
    stream.open(QIODevice::WriteOnly);
    TestFiler filer(&stream, maxCopies);
    job.Run(filer);
    copies = filer.Copies;
    return ReadRecording(stream.data());
  }

  QString WriteBitmap(const QString& name, QSize size = QSize(35, 20)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }

  TComponent owner{nullptr};
  TGBusinessCardPanel32 panel{&owner};
  TBCShapes* rect = nullptr;
  QBuffer stream;
  QTemporaryDir dir;
  int copies = 1;
};
