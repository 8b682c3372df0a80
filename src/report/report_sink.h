#pragma once
// Where the calls of the report canvas go while a job runs. The canvas keeps the
// drawing state and the mapping to device pixels; a sink either draws each call on a
// paint device or records it into the page stream that playback repeats.
#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QRegion>
#include <vector>

#include "platform/canvas.h"
#include "report/report_stream.h"

class TBaseReport;

class TReportSink {
 public:
  virtual ~TReportSink() = default;
  // A page begins; state holds the whole drawing state as calls.
  virtual void PageStarted(const std::vector<TReportCall>& state) = 0;
  // A drawing call, or a change of the drawing state.
  virtual void Call(const TReportCall& call) = 0;
  // The canvas drawn on, where text is measured; null when nothing is drawn.
  virtual TCanvas* DrawingCanvas() { return nullptr; }
};

// Draws every call on a painter with the state and mapping of its report.
class TPaintingSink : public TReportSink {
 public:
  TPaintingSink(TBaseReport& report, QPainter* painter);
  void PageStarted(const std::vector<TReportCall>& state) override;
  void Call(const TReportCall& call) override;
  TCanvas* DrawingCanvas() override { return &canvas_; }

 private:
  void UsePen();
  void UseBrush();
  void PrintText(const QString& text);

  TBaseReport& report_;
  TCanvas canvas_;
  std::vector<QRegion> regions_;
};

// Writes every call into the current page of the stream; pictures are defined in the
// stream by the first call that uses them and referred to by id after that.
class TRecordingSink : public TReportSink {
 public:
  void PageStarted(const std::vector<TReportCall>& state) override;
  void Call(const TReportCall& call) override;
  // Takes the calls of the finished page.
  QByteArray TakePage();
  // Forgets the pictures already defined (a new stream).
  void Reset();

 private:
  int PictureId(const TReportCall& call);

  QByteArray page_;
  TStreamWriter out_{page_};
  QHash<qint64, int> images_;
  QHash<QByteArray, int> pictures_;
  int nextId_ = 0;
};
