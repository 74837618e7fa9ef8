// The keys of undo and redo, the same in every map editor: U and Y, which no
// key of the DOS editors is, and Ctrl+Y and Ctrl+Z, the desktop's keys (a
// terminal keeps Ctrl+Z for suspending the program, so there it only comes
// from the window). In the tile editors a byte after NUL is a scan code, never
// one of these.
#pragma once

namespace grid {

enum class UndoKey { none, undo, redo };

constexpr int kCtrlY = 25;
constexpr int kCtrlZ = 26;

// What a typed character asks for, whatever its case.
constexpr UndoKey undo_key(int ch) {
  switch (ch) {
    case 'U':
    case 'u':
    case kCtrlZ:
      return UndoKey::undo;
    case 'Y':
    case 'y':
    case kCtrlY:
      return UndoKey::redo;
    default:
      return UndoKey::none;
  }
}

}  // namespace grid
