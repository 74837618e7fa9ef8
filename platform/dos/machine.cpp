#include "dos/machine.h"

namespace platform {

DosState& dos_state() {
  static DosState state;
  return state;
}

}  // namespace platform
