#pragma once
// The recording engine: the same drawing interface, every call and every page written
// into a caller's stream (format in report_stream.h) for playback.
#include <QIODevice>
#include <memory>

#include "report/report_base.h"

class TRecordingSink;

class TReportFiler : public TBaseReport {
 public:
  explicit TReportFiler(QIODevice* stream = nullptr);
  ~TReportFiler() override;

  void SetStream(QIODevice* stream) { stream_ = stream; }
  QIODevice* Stream() const { return stream_; }
  // The device the pages are laid out for (text is measured at its resolution).
  void SetDeviceMetrics(const TDeviceMetrics& metrics) { SetMetrics(metrics); }
  TAccuracyMethod AccuracyMethod = amPositioning;
  TStreamMode StreamMode = smUser;

 protected:
  void DeviceBeginDoc() override;
  void DeviceNewPage() override;
  void DeviceEndDoc() override;

 private:
  void Write(const QByteArray& bytes);
  void FlushPage();
  QIODevice* stream_ = nullptr;
  std::unique_ptr<TRecordingSink> recorder_;
  int pagesWritten_ = 0;
};
