#include "editor/upper_case.h"

#include <array>
#include <utility>

namespace qzedit {

namespace {

// Code page 850: each lower-case letter above 127 and its capital.
// clang-format off
constexpr std::pair<uint8_t, uint8_t> kCodePage850Capitals[] = {
    {129, 154},  // u umlaut
    {130, 144},  // e acute
    {131, 182},  // a circumflex
    {132, 142},  // a umlaut
    {133, 183},  // a grave
    {134, 143},  // a ring
    {135, 128},  // c cedilla
    {136, 210},  // e circumflex
    {137, 211},  // e umlaut
    {138, 212},  // e grave
    {139, 216},  // i umlaut
    {140, 215},  // i circumflex
    {141, 222},  // i grave
    {145, 146},  // ae
    {147, 226},  // o circumflex
    {148, 153},  // o umlaut
    {149, 227},  // o grave
    {150, 234},  // u circumflex
    {151, 235},  // u grave
    {155, 157},  // o slash
    {160, 181},  // a acute
    {161, 214},  // i acute
    {162, 224},  // o acute
    {163, 233},  // u acute
    {164, 165},  // n tilde
    {198, 199},  // a tilde
    {208, 209},  // eth
    {228, 229},  // o tilde
    {231, 232},  // thorn
    {236, 237},  // y acute
};

// Letters whose capital code page 850 lacks.
constexpr std::pair<uint8_t, uint8_t> kAsciiCapitals[] = {
    {152, 'Y'},  // y umlaut
    {166, 'A'},  // feminine ordinal
    {167, 'O'},  // masculine ordinal
};
// clang-format on

constexpr std::array<uint8_t, 256> MakeUpperCaseTable() {
  std::array<uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = uint8_t(byte);
  for (int letter = 'a'; letter <= 'z'; ++letter) table[letter] = uint8_t(letter - 'a' + 'A');
  for (auto [lower, upper] : kCodePage850Capitals) table[lower] = upper;
  for (auto [lower, upper] : kAsciiCapitals) table[lower] = upper;
  return table;
}

constexpr std::array<uint8_t, 256> kUpperCase = MakeUpperCaseTable();

}  // namespace

uint8_t UpperCaseByte(uint8_t byte) { return kUpperCase[byte]; }

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = char(UpperCaseByte(uint8_t(ch)));
  return upper;
}

}  // namespace qzedit
