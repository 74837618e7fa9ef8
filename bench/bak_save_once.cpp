// One save of MAPFILE.BAK as the big map editor makes it, in the folder
// named, as a process of its own, so its peak memory can be measured.
#include <unistd.h>

#include "grid/map_file.h"

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) return 2;
  grid::TerrainGrid map;
  map.cells.fill(grid::kLand);
  return grid::write_map(grid::kMapfileBak, map).ok() ? 0 : 1;
}
