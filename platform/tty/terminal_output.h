// Writing to the terminal in whole batches.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Async-signal-safe: writes every byte unless the descriptor fails (a
// terminal that is gone); false then.
bool write_all(int fd, const char* bytes, size_t length);

// Writes one batch with the terminal signals held back, so that no handler
// runs, and no stop happens, inside an escape sequence; the restore sequence
// for what the batch leaves on the terminal becomes current before they are
// let through again.
void write_batch(int fd, const std::string& bytes, const std::string& restore_sequence);

}  // namespace platform
