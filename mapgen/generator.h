// The world generator: five flooding oceans, land for the rest, forest and
// swamp patches, mountain ranges; the status screen follows its progress.
#pragma once

namespace mapgen {

// Rebuilds the whole grid from the percentages of QZMAPGEN.CFG.
void gener_map();

}  // namespace mapgen
