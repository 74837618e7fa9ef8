#include "session/graphics_choice.h"

#include <cstdlib>
#include <string_view>

namespace platform {

GraphicsChoice graphics_choice() {
  const char* value = std::getenv("QZ_GRAPHICS");
  std::string_view setting = value != nullptr ? value : "";
  if (setting == "window") return GraphicsChoice::window;
  if (setting == "terminal") return GraphicsChoice::terminal;
  if (setting == "headless") return GraphicsChoice::headless;
  return GraphicsChoice::automatic;
}

}  // namespace platform
