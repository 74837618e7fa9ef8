#include "window/window_geometry.h"

#include <algorithm>

namespace platform {

PictureSize shown_size(PictureSize frame, bool square_pixels) {
  if (square_pixels) return frame;
  return {frame.width, frame.width * 3 / 4};
}

PictureSize initial_window_size(PictureSize shown, PictureSize usable) {
  PictureSize doubled{shown.width * 2, shown.height * 2};
  if (doubled.width <= usable.width && doubled.height <= usable.height) return doubled;
  return shown;
}

PictureRect picture_rect(PictureSize shown, PictureSize window) {
  PictureSize fitted;
  int scale = std::min(window.width / shown.width, window.height / shown.height);
  if (scale >= 1) {
    fitted = {shown.width * scale, shown.height * scale};
  } else if (window.width * shown.height <= window.height * shown.width) {
    // The width limits: full width, height in proportion.
    fitted = {window.width, window.width * shown.height / shown.width};
  } else {
    fitted = {window.height * shown.width / shown.height, window.height};
  }
  return {(window.width - fitted.width) / 2, (window.height - fitted.height) / 2, fitted.width,
          fitted.height};
}

}  // namespace platform
