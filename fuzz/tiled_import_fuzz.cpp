// Any file given to `qzmap import`, as a TMX or a Tiled JSON map: it is
// either refused with a message or read into a grid, and a grid read is
// written out by `qzmap tmx` and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_directory.h"
#include "qzmap/failures.h"
#include "qzmap/tiled_export.h"
#include "qzmap/tiled_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Tilesets named by the input are looked for in an empty folder.
  fuzz_support::enter_empty_scratch_directory("tiled-import-fuzz");
  const std::string text(reinterpret_cast<const char*>(data), size);
  grid::TerrainGrid map;
  try {
    map = qzmap::import_tiled(text, "");
  } catch (const qzmap::Failure& failure) {
    if (failure.what()[0] == '\0') std::abort();  // a refusal says why
    return 0;
  }
  const grid::TerrainGrid again =
      qzmap::import_tiled(qzmap::tmx_text(map, qzmap::tileset_codes(map), "terrains.png"), "");
  if (again.cells != map.cells) std::abort();
  return 0;
}
