// QZEDIT, the sysop editor: start-up, the sysop record of QZ.SYS, and the
// F1 and F10 handlers the big map editor relies on.
#pragma once

namespace qzedit {

// One run; returns the exit status: 0, or 1 when there is no terminal. A
// QZ.SYS that cannot be read throws std::runtime_error naming the file.
int qzedit_main();

// Reads the record, runs the Setup dialog, and writes the names back unless
// the dialog was cancelled. Where they cannot be written, a message box says
// why and the dialog is shown again.
void EditSysopRecord();

// The key-trap handlers, armed by the map editor. F1 toggles the page on
// view; F10 ends the program at once, writing nothing.
void OnF1Key();
void OnF10Key();

}  // namespace qzedit
