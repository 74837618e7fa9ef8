#include "editor/sysop_record.h"

#include <algorithm>

namespace qzedit {

std::string NameFieldText(const SysopRecordBytes& record, NameField field) {
  auto begin = record.begin() + long(field.offset);
  std::string text(begin, begin + long(kNameFieldLength));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void StoreNameField(SysopRecordBytes& record, NameField field, std::string_view text) {
  auto begin = record.begin() + long(field.offset);
  std::fill(begin, begin + long(kNameFieldLength), uint8_t(' '));
  std::copy_n(text.begin(), std::min(text.size(), kNameFieldLength), begin);
}

}  // namespace qzedit
