#include "mapgen/globals.h"

namespace mapgen {

constinit MapgenState qz;

}  // namespace mapgen
