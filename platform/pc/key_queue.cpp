#include "pc/key_queue.h"

namespace platform {

KeyQueue& key_queue() {
  static KeyQueue queue;
  return queue;
}

}  // namespace platform
