#include "window_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace test_support {

namespace {

// A window that goes away between the two requests is an X error; the
// default handler would end the test program.
int ignore_error(Display*, XErrorEvent*) { return 0; }

uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  unsigned long top = mask >> std::countr_zero(mask);
  return static_cast<uint8_t>(value * 255 / top);
}

}  // namespace

std::optional<platform::RgbImage> capture_window(const std::string& display_name,
                                                 unsigned long window_id) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return std::nullopt;
  XErrorHandler previous = XSetErrorHandler(ignore_error);
  std::optional<platform::RgbImage> picture;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window_id, &attributes) != 0 &&
      attributes.map_state == IsViewable) {
    XImage* image = XGetImage(display, window_id, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
      platform::RgbImage rgb(attributes.width, attributes.height);
      for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
          unsigned long pixel = XGetPixel(image, x, y);
          rgb.set(x, y,
                  {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                   channel(pixel, image->blue_mask)});
        }
      }
      XDestroyImage(image);
      picture = std::move(rgb);
    }
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return picture;
}

}  // namespace test_support
