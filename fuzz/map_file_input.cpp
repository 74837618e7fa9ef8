#include "fuzz/map_file_input.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/scratch_directory.h"
#include "grid/terrain_grid.h"

namespace fuzz_support {

namespace {

enum class Shape { as_is, with_tail, with_hole_and_tail, missing };

constexpr size_t kHoleUnit = 16384;

char lower(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }

// Upper case, lower case, or every other letter lowered: the programs find
// the file whatever the case of its name.
std::string spelling(std::string_view dos_name, unsigned choice) {
  std::string name(dos_name);
  for (size_t i = 0; i < name.size(); ++i) {
    if (choice == 1 || (choice == 2 && i % 2 == 1)) name[i] = lower(name[i]);
  }
  return name;
}

std::string map_head(std::string_view rest) {
  std::string head(grid::kMapCells, '\0');
  if (rest.empty()) return head;
  for (size_t i = 0; i < head.size(); ++i) head[i] = rest[i % rest.size()];
  return head;
}

void append_file(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::app);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) std::abort();
}

}  // namespace

MapFileInput write_map_file_input(std::string_view dos_name, const uint8_t* data, size_t size) {
  if (size == 0) return {false, std::string(dos_name), ""};
  const auto shape = static_cast<Shape>(data[0] & 3);
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  MapFileInput file;
  file.name = spelling(dos_name, (data[0] >> 2) & 3);
  switch (shape) {
    case Shape::as_is:
      file.content = rest;
      write_file(file.name, file.content);
      break;
    case Shape::with_tail:
      file.content = map_head(rest).append(rest);
      write_file(file.name, file.content);
      break;
    case Shape::with_hole_and_tail: {
      const std::string head = map_head(rest);
      const size_t hole = ((data[0] >> 4) + 1) * kHoleUnit;
      write_file(file.name, head);
      std::filesystem::resize_file(file.name, head.size() + hole);
      append_file(file.name, rest);
      file.content = head + std::string(hole, '\0') + std::string(rest);
      break;
    }
    case Shape::missing:
      return file;
  }
  file.present = true;
  return file;
}

}  // namespace fuzz_support
