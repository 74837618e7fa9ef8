// The text screen's memory as DOS programs wrote it directly (B800:0000):
// a program may store characters into the cells of text_screen() itself,
// and then says so, so that whoever shows the screen shows the change.
#pragma once

#include "pc/text_screen.h"

namespace platform {

namespace detail {
void tell_presenter_of_change();
}  // namespace detail

// In line: a walk says so at every step, and mostly nobody needs to hear it.
inline void video_memory_written() {
  if (text_screen().followed) detail::tell_presenter_of_change();
}

}  // namespace platform
