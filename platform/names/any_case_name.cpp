#include "names/any_case_name.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool entry_exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::optional<std::string> existing_any_case(const std::string& path) {
  if (entry_exists(path)) return path;
  // Only the last part of the path is matched ignoring case: the folders
  // were named by the user, not by a DOS program.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : folder;
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  std::vector<std::string> matches;
  if (DIR* directory = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(directory)) {
      if (strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    closedir(directory);
  }
  if (matches.empty()) return std::nullopt;
  return prefix + *std::min_element(matches.begin(), matches.end());
}

}  // namespace platform
