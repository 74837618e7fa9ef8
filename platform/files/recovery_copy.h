// The work a program holds and has not saved, kept so that a hang-up of its
// terminal or a shutdown writes it to a recovery copy instead of losing it.
#pragma once

#include <cstdint>
#include <span>

namespace platform::files {

struct UnsavedWork {
  // The recovery copy, in the current folder; a name no other file uses.
  const char* copy_name = nullptr;
  // The work as it is now (read when the copy is written).
  std::span<const uint8_t> bytes;
  // When given: nonzero while there is nothing unsaved.
  const volatile uint8_t* saved = nullptr;
  // The file the work is saved to: work that its first bytes already hold
  // is not unsaved (nor is it when a save has just ended).
  const char* saved_file = nullptr;
};

// Keeps the work (replacing any kept before), or forgets it.
void keep_unsaved_work(const UnsavedWork& work);
void forget_unsaved_work();

// Writes the kept work to its recovery copy when it is unsaved, with the
// promise of a save: the copy is whole or not there, no temporary file
// stays, and the map files are never touched. Only async-signal-safe calls,
// for a signal handler. True when a copy was written.
bool write_recovery_copy();

}  // namespace platform::files
