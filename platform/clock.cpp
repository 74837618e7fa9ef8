#include "clock.h"

#include <ctime>

namespace platform {

int64_t calendar_seconds() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace platform
