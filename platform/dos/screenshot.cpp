#include "dos/screenshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "dos/dos_files.h"
#include "files/file_replacement.h"
#include "image/png_file.h"
#include "image/screen_image.h"
#include "pc/graphics_adapter.h"

namespace platform {

namespace {

constexpr int kMaxShots = 100;

RgbImage screen_picture() {
  const GraphicsAdapter& adapter = graphics_adapter();
  if (adapter.mode == VideoMode::text) return text_screen_image(text_screen());
  return visual_page_image(adapter);
}

bool name_taken(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

}  // namespace

std::optional<std::string> save_screenshot() {
  const std::optional<std::vector<uint8_t>> picture = png_file_bytes(screen_picture());
  if (!picture) return std::nullopt;
  for (int number = 0; number < kMaxShots; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "QZSHOT%02d.PNG", number);
    std::string path = dos_path(name);
    if (name_taken(path)) continue;
    // Whole or not at all, and never over a file that appeared since the
    // check.
    const files::ReplaceResult written = files::create_file(path, *picture, 0644);
    if (written.ok()) return path;
    if (written.error != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform
