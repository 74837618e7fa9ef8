// DOS did not care about the case of a file name; Linux does. An existing
// file is found whatever the case of its name, as the DOS programs found it.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The path itself when an entry of that name exists (a link to nothing
// counts); else the entry of its folder whose name matches ignoring case
// (the first in sorted order), in the same folder; else nothing.
std::optional<std::string> existing_any_case(const std::string& path);

}  // namespace platform
