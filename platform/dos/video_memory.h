// The text screen's memory as DOS programs wrote it directly (B800:0000):
// a program may store characters into the cells of text_screen() itself,
// and then says so, so that whoever shows the screen shows the change.
#pragma once

namespace platform {

void video_memory_written();

}  // namespace platform
