// A fresh empty directory under the temporary directory, the current working
// directory while it lives; then the previous one is current again and the
// directory is removed with everything in it.
#pragma once

#include <string>

namespace test_support {

class ScratchDirectory {
 public:
  // The directory's name starts with the prefix. Throws when it cannot be
  // made or entered.
  explicit ScratchDirectory(const std::string& prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};

}  // namespace test_support
