// The version of the layout of every JSON object qzmap writes, its first
// field: raised when a field changes its meaning or goes away, so that a
// script can tell; fields may be added without it.
#pragma once

namespace qzmap {

constexpr int kJsonVersion = 1;

}  // namespace qzmap
