#include "dos_probes.h"

#include "dos/machine.h"
#include "pc/text_screen.h"

int wherex() { return platform::text_screen().cursor_column; }
int wherey() { return platform::text_screen().cursor_row; }

namespace test_support {

void disarm_key_traps() { platform::dos_state().key_traps.armed = false; }

}  // namespace test_support
