#include "image/deflate_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// Version 1 of the library's interface, the one its headers declare.
constexpr char kLibraryName[] = "libdeflate.so.0";

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool load(DeflateLibrary& deflate) {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  // A library without one of these is as good as none; it stays loaded.
  return resolve(library, "libdeflate_alloc_compressor", deflate.alloc_compressor) &&
         resolve(library, "libdeflate_zlib_compress_bound", deflate.zlib_compress_bound) &&
         resolve(library, "libdeflate_zlib_compress", deflate.zlib_compress) &&
         resolve(library, "libdeflate_free_compressor", deflate.free_compressor);
}

}  // namespace

const DeflateLibrary* deflate_library() {
  static DeflateLibrary deflate;
  static const bool loaded = load(deflate);
  return loaded ? &deflate : nullptr;
}

}  // namespace platform
