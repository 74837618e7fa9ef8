// The working directory of a fuzzer: a fresh folder of its own, emptied for
// each input, so the files one input leaves never reach the next. The folder
// goes when the fuzzer ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_support {

// The first call makes the folder (its name starts with the prefix) and
// enters it; every call leaves it empty.
void enter_empty_scratch_directory(std::string_view prefix);

void write_file(const std::string& name, std::string_view bytes);
// Nothing when the file cannot be read.
std::optional<std::string> read_file(const std::string& name);
// The names of the files in the folder, sorted.
std::vector<std::string> file_names();

}  // namespace fuzz_support
