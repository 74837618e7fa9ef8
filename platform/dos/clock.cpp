#include "dos/clock.h"

#include <ctime>

namespace platform {

int64_t calendar_seconds() { return static_cast<int64_t>(std::time(nullptr)); }

double seconds_since_midnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  int whole_seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  long hundredths = now.tv_nsec / 10'000'000;
  return whole_seconds + static_cast<double>(hundredths) / 100.0;
}

}  // namespace platform
