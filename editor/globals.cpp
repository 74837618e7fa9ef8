#include "editor/globals.h"

namespace qzedit {

EditorState state;

}  // namespace qzedit
