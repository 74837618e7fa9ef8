#include "fuzz/scratch_directory.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz_support {

namespace {

std::filesystem::path& scratch_path() {
  static std::filesystem::path path;
  return path;
}

void remove_scratch_directory() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path(), ignored);
}

// The arguments, each one kept for the whole run as libFuzzer needs it.
std::vector<std::string>& kept_arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}
std::vector<char*>& kept_argv() {
  static std::vector<char*> argv;
  return argv;
}

}  // namespace

// The fuzzer works in its scratch folder, so libFuzzer's own paths are made
// absolute before it starts: the corpus folders and files named, and the
// folder where a crashing input is written, by default where the fuzzer was
// started (an -artifact_prefix given still wins, coming later).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::vector<std::string>& arguments = kept_arguments();
  arguments.emplace_back((*argv)[0]);
  arguments.push_back("-artifact_prefix=" + (started_in / "").string());
  for (int i = 1; i < *argc; ++i) {
    const std::string argument = (*argv)[i];
    const bool path = !argument.empty() && argument[0] != '-';
    arguments.push_back(path ? std::filesystem::absolute(argument).string() : argument);
  }
  std::vector<char*>& pointers = kept_argv();
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  return 0;
}

void enter_empty_scratch_directory(std::string_view prefix) {
  std::filesystem::path& path = scratch_path();
  if (path.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    std::filesystem::current_path(path);
    std::atexit(remove_scratch_directory);
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    std::filesystem::remove_all(entry.path());
  }
}

void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) std::abort();
}

std::optional<std::string> read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> file_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace fuzz_support
