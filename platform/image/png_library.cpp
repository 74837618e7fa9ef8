#include "image/png_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The library of the headers the functions are declared by.
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the name below is libpng's 1.6 series");
constexpr char kLibraryName[] = "libpng16.so.16";

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool load(PngLibrary& png) {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  // A library without one of these is as good as none; it stays loaded.
  return resolve(library, "png_image_write_to_stdio", png.image_write_to_stdio) &&
         resolve(library, "png_image_free", png.image_free) &&
         resolve(library, "png_create_write_struct", png.create_write_struct) &&
         resolve(library, "png_create_info_struct", png.create_info_struct) &&
         resolve(library, "png_destroy_write_struct", png.destroy_write_struct) &&
         resolve(library, "png_get_error_ptr", png.get_error_ptr) &&
         resolve(library, "png_init_io", png.init_io) &&
         resolve(library, "png_set_IHDR", png.set_IHDR) &&
         resolve(library, "png_set_PLTE", png.set_PLTE) &&
         resolve(library, "png_set_sRGB", png.set_sRGB) &&
         resolve(library, "png_write_info", png.write_info) &&
         resolve(library, "png_write_chunk", png.write_chunk);
}

}  // namespace

const PngLibrary* png_library() {
  static PngLibrary png;
  static const bool loaded = load(png);
  return loaded ? &png : nullptr;
}

}  // namespace platform
