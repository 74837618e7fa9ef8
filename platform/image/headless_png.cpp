#include "image/headless_png.h"

#include <cstdlib>

#include "image/png_file.h"
#include "image/screen_image.h"

namespace platform {

void HeadlessPng::show(const GraphicsAdapter& adapter) {
  const char* path = std::getenv("QZ_HEADLESS_PNG");
  if (path == nullptr || *path == '\0') return;
  if (written_ && adapter.generation == generation_) return;
  written_ = true;
  generation_ = adapter.generation;
  write_png_file(path, visual_page_image(adapter));  // a test notices a missing file
}

}  // namespace platform
