#include "grid/unsaved_map.h"

#include <sys/stat.h>

#include <span>

#include "dos/dos_files.h"
#include "dos/unsaved_work.h"

namespace grid {

namespace {

std::span<const uint8_t> bytes_of(const TerrainGrid& map) {
  return {reinterpret_cast<const uint8_t*>(map.cells.data()), map.cells.size()};
}

}  // namespace

void keep_unsaved_map(const MapFile& file, const TerrainGrid& map, const uint8_t* saved) {
  // Found now: a signal handler cannot look for it.
  static std::string saved_file;
  saved_file = platform::dos_path(file.dos_name);
  platform::keep_unsaved_work({file.recovery_name, bytes_of(map), saved, saved_file.c_str()});
}

void forget_unsaved_map() { platform::forget_unsaved_work(); }

void keep_unsaved_map_now() { platform::keep_unsaved_work_now(); }

std::string recovery_copy_notice() {
  std::string notice;
  for (const MapFile& file : {kMapfileGen, kMapfileBak}) {
    struct stat info {};
    if (lstat(file.recovery_name, &info) != 0) continue;
    const std::string name = file.recovery_name;
    const std::string map(name, 0, name.rfind('.'));
    notice += name;
    notice +=
        " holds a map that was not saved when its program was ended: see it with 'qzmap show ";
    notice += name;
    notice += "', use it by renaming it to ";
    notice += map;
    notice += ".\n";
  }
  return notice;
}

}  // namespace grid
