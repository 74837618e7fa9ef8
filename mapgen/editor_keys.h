// The keys the tile editors read: the scan codes of extended keys, whose
// leading 0 byte matches none of them, and Esc.
#pragma once

namespace mapgen {

constexpr int kEsc = 27;
constexpr int kF1 = 59;
constexpr int kF6 = 64;
constexpr int kF7 = 65;
constexpr int kF8 = 66;
constexpr int kF9 = 67;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;

}  // namespace mapgen
