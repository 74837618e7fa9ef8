#include "dos/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "dos/dos_files.h"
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

// Writes the picture into a file just created for it; a file it could not
// complete is removed.
bool write_created_file(int fd, const std::string& path, const RgbImage& picture) {
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(path.c_str());
    return false;
  }
  bool written = write_png(file, picture);
  if (std::fclose(file) != 0 || !written) {
    unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> save_screenshot() {
  RgbImage picture = screen_picture();
  for (int number = 0; number < kMaxShots; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "QZSHOT%02d.PNG", number);
    std::string path = dos_path(name);
    if (name_taken(path)) continue;
    // O_EXCL: a file that appeared since the check is not overwritten either.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    if (!write_created_file(fd, path, picture)) return std::nullopt;
    return path;
  }
  return std::nullopt;
}

}  // namespace platform
