/*
 * Records a report into the caller's stream. DeviceBeginDoc checks the stream, writes the magic,
 * the version, a zero field and one byte block holding the device metrics, units factor, scales,
 * zoom, origin and title, then sends all drawing calls to the recording sink. Each page call
 * writes the sink's page as a page tag plus a byte block. DeviceEndDoc writes the last page and an
 * end tag with the number of pages written.
 */
#include "report/report_filer.h"

#include "report/report_sink.h"
#include "report/report_stream.h"

TReportFiler::TReportFiler(QIODevice* stream) : stream_(stream), recorder_(std::make_unique<TRecordingSink>()) {}

TReportFiler::~TReportFiler() = default;

void TReportFiler::Write(const QByteArray& bytes) {
  // A short write throws, so a partly written stream ends the job with an error instead of going
  // on.
  if (stream_->write(bytes) != bytes.size()) throw EReportError(QStringLiteral("The report stream cannot be written."));
}

void TReportFiler::DeviceBeginDoc() {
  if (!stream_ || !stream_->isWritable()) throw EReportError(QStringLiteral("The report stream is not open for writing."));
  // Reset clears anything a previous job left in the recorder.
  recorder_->Reset();
  pagesWritten_ = 0;
  QByteArray head;
  TStreamWriter w(head);
  head.append(ReportStream::kMagic, 4);
  w.U16(ReportStream::kVersion);
  w.U16(0);
  QByteArray body;
  TStreamWriter b(body);
  const TDeviceMetrics& m = Metrics();
  b.I32(m.DpiX);
  b.I32(m.DpiY);
  b.F64(m.OffsetLeft);
  b.F64(m.OffsetTop);
  b.F64(m.PageWidth);
  b.F64(m.PageHeight);
  b.F64(m.PrintableWidth);
  b.F64(m.PrintableHeight);
  b.F64(UnitsFactor);
  b.F64(ScaleX);
  b.F64(ScaleY);
  b.F64(ZoomFactor);
  b.I32(OriginX);
  b.I32(OriginY);
  b.Str(Title);
  w.Bytes(body);
  Write(head);
  SetSink(recorder_.get());
}

void TReportFiler::FlushPage() {
  QByteArray out;
  TStreamWriter w(out);
  out.append(ReportStream::kPageTag);
  w.Bytes(recorder_->TakePage());
  Write(out);
  ++pagesWritten_;
}

void TReportFiler::DeviceNewPage() { FlushPage(); }

void TReportFiler::DeviceEndDoc() {
  // The sink is detached before the last flush, so no later call lands in a page that is never
  // written.
  SetSink(nullptr);
  FlushPage();
  QByteArray out;
  TStreamWriter w(out);
  out.append(ReportStream::kEndTag);
  w.U32(uint32_t(pagesWritten_));
  Write(out);
}
