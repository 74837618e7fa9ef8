// The pace at which presenters show the screen while the program draws.
#pragma once

namespace platform {

// About 60 times a second: progress stays visible, and a fast run writes
// little.
constexpr long kShowIntervalMs = 16;

// Milliseconds of a clock that is cheap to read; only differences count.
long now_ms();

}  // namespace platform
