// libdeflate, opened when the first picture is kept rather than linked in,
// as libpng is: most runs never write a picture.
#pragma once

#include <libdeflate.h>

namespace platform {

// The libdeflate functions that make zlib streams, named without the prefix.
struct DeflateLibrary {
  decltype(&libdeflate_alloc_compressor) alloc_compressor;
  decltype(&libdeflate_zlib_compress_bound) zlib_compress_bound;
  decltype(&libdeflate_zlib_compress) zlib_compress;
  decltype(&libdeflate_free_compressor) free_compressor;
};

// The library, opened on the first call; nothing when it is not installed.
const DeflateLibrary* deflate_library();

}  // namespace platform
