#include "editor/command_line.h"

#include <cstring>

namespace qzedit {

InformationSwitch information_switch(int argc, const char* const* argv) {
  for (int arg = 1; arg < argc; ++arg) {
    if (std::strcmp(argv[arg], "--help") == 0) return InformationSwitch::help;
    if (std::strcmp(argv[arg], "--version") == 0) return InformationSwitch::version;
  }
  return InformationSwitch::none;
}

const char kUsageText[] =
    "Usage: qzedit [--help | --version]\n"
    "\n"
    "The sysop editor of the Quorvanth BBS game. Its Setup dialog edits the\n"
    "sysop name and the BBS name kept in QZ.SYS; its Map Edit button opens the\n"
    "big map editor on MAPFILE.BAK. It runs in a terminal; other arguments are\n"
    "ignored.\n"
    "\n"
    "Files, in the current directory (found whatever the case of the name):\n"
    "  QZ.SYS          the record: 15 bytes kept, the BBS name, the sysop name\n"
    "  MAPFILE.BAK     the map: 150 x 150 cells of one byte; created all water\n"
    "  QZSHOT00.PNG    F12 saves the screen as the next free QZSHOT00..99.PNG\n"
    "\n"
    "Settings:\n"
    "  QZ_GRAPHICS       window, terminal or headless: where graphics are shown\n"
    "  QZ_PALETTE        exact: the exact PC colours in 24-bit colour\n"
    "  QZ_SQUARE_PIXELS  1: the EGA screen with square pixels in the window\n"
    "  QZ_HEADLESS_PNG   with QZ_GRAPHICS=headless, a PNG file of the graphics\n"
    "  COLORTERM         truecolor: 24-bit colours in half-block graphics\n"
    "  ESCDELAY          milliseconds between Esc and a key sequence (50)\n"
    "  DISPLAY, WAYLAND_DISPLAY  the desktop a window opens on\n"
    "\n"
    "In the map editor U undoes a change and Y redoes it; the mouse paints.\n"
    "See qzedit(1) for the keys.\n";

}  // namespace qzedit
