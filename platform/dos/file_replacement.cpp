#include "dos/file_replacement.h"

#include "dos/dos_files.h"

namespace platform {

namespace {

// A DOS program opening a device or a pipe under a map's name gets no file
// to save into.
ReplaceResult as_dos_saw_it(ReplaceResult result) {
  if (result.outcome == ReplaceResult::Outcome::not_regular) {
    result.outcome = ReplaceResult::Outcome::open_failed;
  }
  return result;
}

}  // namespace

ReplaceResult replace_file(std::string_view dos_name, std::span<const uint8_t> head) {
  return as_dos_saw_it(files::replace_file(dos_path(dos_name), head));
}

ReplaceResult replace_file_head(std::string_view dos_name, std::span<const uint8_t> head,
                                const SaveProgress& progress) {
  return as_dos_saw_it(files::replace_file_head(dos_path(dos_name), head, progress));
}

}  // namespace platform
