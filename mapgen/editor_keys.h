// The keys the tile editors read: the scan codes of extended keys, whose
// leading 0 byte matches none of them, and Esc.
#pragma once

#include "pc/keys.h"

namespace mapgen {

using platform::keys::kDown;
using platform::keys::kEnd;
using platform::keys::kEsc;
using platform::keys::kF1;
using platform::keys::kF6;
using platform::keys::kF7;
using platform::keys::kF8;
using platform::keys::kF9;
using platform::keys::kHome;
using platform::keys::kLeft;
using platform::keys::kPgDn;
using platform::keys::kPgUp;
using platform::keys::kRight;
using platform::keys::kUp;

}  // namespace mapgen
