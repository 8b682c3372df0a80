#pragma once
// Monotonic milliseconds, replaceable in tests (click timing, paste guard, timers).
#include <cstdint>
#include <functional>

namespace Clock {
int64_t NowMs();
// Installs a source of time; an empty function returns to the real clock.
void SetSource(std::function<int64_t()> source);
}  // namespace Clock
