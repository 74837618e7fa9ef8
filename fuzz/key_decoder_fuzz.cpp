// Feeds arbitrary terminal input to the key decoder in chunks whose sizes
// come from the input itself, and checks that only whole keys come out and
// that the chunking does not change them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ansi/key_decoder.h"

namespace {

std::vector<uint8_t> drain(platform::KeyQueue& keys) {
  std::vector<uint8_t> out;
  while (!keys.empty()) out.push_back(keys.pop());
  return out;
}

// A 0 byte starts an extended key: its scan code must come with it.
void check_whole_keys(const std::vector<uint8_t>& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != 0) continue;
    if (++i == out.size() || out[i] == 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte seeds the chunk sizes; the rest is the terminal's input.
  if (size == 0) return 0;
  unsigned chunking = data[0];
  const uint8_t* input = data + 1;
  const size_t input_size = size - 1;

  platform::KeyDecoder chunked;
  platform::KeyQueue keys;
  std::vector<uint8_t> chunked_out;
  for (size_t start = 0; start < input_size;) {
    chunking = chunking * 1103515245u + 12345u;
    size_t length = (chunking >> 16) % 9;
    if (length > input_size - start) length = input_size - start;
    chunked.feed(input + start, length, keys);
    start += length;
    std::vector<uint8_t> out = drain(keys);
    check_whole_keys(out);
    chunked_out.insert(chunked_out.end(), out.begin(), out.end());
  }
  chunked.flush_pending(keys);
  if (chunked.pending()) std::abort();
  std::vector<uint8_t> out = drain(keys);
  check_whole_keys(out);
  chunked_out.insert(chunked_out.end(), out.begin(), out.end());

  platform::KeyDecoder at_once;
  at_once.feed(input, input_size, keys);
  at_once.flush_pending(keys);
  if (drain(keys) != chunked_out) std::abort();
  return 0;
}
