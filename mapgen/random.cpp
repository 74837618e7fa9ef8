#include "mapgen/random.h"

#include "dos/clock.h"

namespace mapgen {

void randomize() { qz.random_state = static_cast<uint32_t>(platform::calendar_seconds()) & 0xFFFF; }

}  // namespace mapgen
