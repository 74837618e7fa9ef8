#include "globals.h"

namespace mapgen {

MapgenState qz;

}  // namespace mapgen
