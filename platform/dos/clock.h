// The calendar clock, for seeding random numbers.
#pragma once

#include <cstdint>

namespace platform {

// Seconds since 1970-01-01 00:00 UTC, as DOS time() returned them.
int64_t calendar_seconds();

// Seconds since midnight, local time, to the hundredth, as the DOS TIMER.
double seconds_since_midnight();

}  // namespace platform
