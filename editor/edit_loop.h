// The big map editor's keyboard loop: a one-cell cursor over the wrapping
// map, the draw modes, the brush keys, S, "@" and Q.
#pragma once

namespace qzedit {

// Runs until Q, drawing on the map page whether or not it is on view. The
// cursor starts at (75, 75) with painting off.
void EditLoop();

}  // namespace qzedit
