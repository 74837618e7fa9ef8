// What tests read or change of the DOS side that the programs never do.
#pragma once

// The cursor's column and row, as conio reports them.
int wherex();
int wherey();

namespace test_support {

// Keys of the traps reach the program again; the handlers stay installed.
void disarm_key_traps();

}  // namespace test_support
