// The Setup dialog's upper-casing of names, on bytes of the console's code
// page: a to z, the lower-case letters of code page 850 to their capitals,
// and three letters without a capital there to the nearest ASCII capital.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qzedit {

uint8_t UpperCaseByte(uint8_t byte);
std::string UpperCaseText(std::string_view text);

}  // namespace qzedit
