// The numbers of a map written out for a person or for a script.
#pragma once

#include <string>

#include "qzmap/map_stats.h"

namespace qzmap {

std::string stats_text(const MapStats& stats);
std::string stats_json(const MapStats& stats);

}  // namespace qzmap
