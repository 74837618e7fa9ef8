#include "mapgen/globals.h"

namespace mapgen {

MapgenState qz;

}  // namespace mapgen
