/*
 * Gives milliseconds from an installed source when one is set, else from a timer started at the
 * first real-clock call, so that reading begins near zero.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace {
std::function<int64_t()>& Source() {
  static std::function<int64_t()> source;
  return source;
}
}  // namespace

int64_t Clock::NowMs() {
  if (Source()) return Source()();
  static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
  return timer.elapsed();
}

void Clock::SetSource(std::function<int64_t()> source) { Source() = std::move(source); }
