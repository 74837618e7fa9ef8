// Keyboard as DOS delivered it: one byte at a time. A key without a
// character arrives as 0 followed by its scan code (F1-F10 59-68, Home 71,
// Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81); Esc is 27.
#pragma once

// Reads one key byte without echo, waiting (without using the CPU) if none is there.
int getch();
// Reads one key byte and echoes it at the cursor.
int getche();
// True when a key byte is waiting; never blocks.
bool kbhit();
