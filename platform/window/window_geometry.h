// Where the graphics picture goes in a window. The EGA's 640 x 350 filled a
// 4:3 monitor, so its pixels were taller than wide (35:48); it is shown at
// that shape unless square pixels are asked for. Scaling is by whole numbers,
// so every source pixel covers the same number of window pixels across.
#pragma once

namespace platform {

struct PictureSize {
  int width;
  int height;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct PictureRect {
  int x;
  int y;
  int width;
  int height;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The picture's size at scale 1: the frame at 4:3 (640 x 350 becomes
// 640 x 480), or the frame itself with square pixels.
PictureSize shown_size(PictureSize frame, bool square_pixels);

// The window's first size: twice the shown size where that fits the
// display's usable area, else the shown size.
PictureSize initial_window_size(PictureSize shown, PictureSize usable);

// The picture in a window of the given size: the largest whole-number scale
// that fits, centred with black bars around it. A window smaller than the
// picture gets it shrunk to fit, keeping its shape.
PictureRect picture_rect(PictureSize shown, PictureSize window);

}  // namespace platform
