#pragma once
// Helpers shared by the value codec and the object reader.
#include "platform/exceptions.h"

namespace stream_internal {
// Lists inside lists, and records inside records, are legal but never deep in
// real files; hostile files must not exhaust the stack.
constexpr int kMaxDepth = 64;

[[noreturn]] inline void ThrowRead(const char* message) { throw EReadError(QString::fromLatin1(message)); }

class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) {
    if (++depth_ > kMaxDepth) {
      --depth_;
      ThrowRead(Msg::InvalidPropertyValue);
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};
}  // namespace stream_internal
