#include "qzmap/show_settings.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qzmap {

bool colours_wanted() {
  const char* no_color = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  if (no_color != nullptr && no_color[0] != '\0') return false;
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool locale_has_utf8() {
  if (std::setlocale(LC_CTYPE, "") != nullptr)
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // A locale that is named but not installed: its name tells its characters.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == '\0') continue;
    const std::string name = value;
    return strcasestr(name.c_str(), "utf-8") != nullptr ||
           strcasestr(name.c_str(), "utf8") != nullptr;
  }
  return false;
}

}  // namespace qzmap
