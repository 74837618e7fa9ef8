#include "editor/command_line.h"

#include <cstring>
#include <string_view>

namespace qzedit {

const char kUsageText[] =
    "Usage: qzedit [-h | --help | --version]\n"
    "\n"
    "The sysop editor of the Quorvanth BBS game. Its Setup dialog edits the\n"
    "sysop name and the BBS name kept in QZ.SYS; its Map Edit button opens the\n"
    "big map editor on MAPFILE.BAK. It runs in a terminal and takes no other\n"
    "arguments.\n"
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
    "Exit status: 0 done, 1 no terminal or a file that cannot be used,\n"
    "2 a wrong command line. See qzedit(1) for the keys.\n";

namespace {

// Control bytes of an argument would act on the terminal the message is
// read in; they are shown as '?'.
std::string shown(std::string_view argument) {
  std::string text(argument);
  for (char& byte : text) {
    if (static_cast<unsigned char>(byte) < ' ' || byte == '\x7f') byte = '?';
  }
  return text;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine command_line;
  for (int arg = 1; arg < argc; ++arg) {
    const char* argument = argv[arg];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      return {Request::help, ""};
    }
    if (std::strcmp(argument, "--version") == 0) return {Request::version, ""};
    if (command_line.request == Request::run) command_line = {Request::wrong, argument};
  }
  return command_line;
}

std::string wrong_command_line_message(const CommandLine& command_line) {
  const std::string_view usage(kUsageText);
  return "qzedit: unknown argument '" + shown(command_line.wrong_argument) + "'\n" +
         std::string(usage.substr(0, usage.find('\n') + 1)) +
         "Try 'qzedit --help' for more information.\n";
}

}  // namespace qzedit
