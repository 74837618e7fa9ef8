#include "editor/globals.h"

namespace qzedit {

constinit EditorState state;

}  // namespace qzedit
