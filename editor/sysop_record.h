// The 65-byte record of QZ.SYS: 15 bytes carried through unchanged, then the
// BBS name and the sysop name, 25 bytes each, padded with spaces, in the
// console's code page, with no length byte and no terminator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qzedit {

constexpr size_t kSysopRecordLength = 65;
constexpr size_t kNameFieldLength = 25;

using SysopRecordBytes = std::array<uint8_t, kSysopRecordLength>;

struct NameField {
  size_t offset;
};
constexpr NameField BbsNameField{15};
constexpr NameField SysopNameField{40};

// The record before QZ.SYS has held one: all spaces. Made at compile time,
// so the editor's state holding it needs no code at start-up.
constexpr SysopRecordBytes BlankSysopRecord() {
  SysopRecordBytes record{};
  record.fill(' ');
  return record;
}

// The field for display: its 25 bytes without trailing spaces (byte 32 only).
std::string NameFieldText(const SysopRecordBytes& record, NameField field);
// Stores the first 25 bytes of the text, padded with spaces.
void StoreNameField(SysopRecordBytes& record, NameField field, std::string_view text);

}  // namespace qzedit
