// What a terminal emulator runs in the emulator tests: writes its process id
// and the terminal's size (columns, rows, and pixels) to a file, then becomes
// the program, so the test knows which process writes to the terminal and how
// large the emulator's cells are.
//   emulator_launcher INFO_FILE PROGRAM [ARGUMENTS...]
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  winsize size{};
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
  // Written whole under another name first, so the test never reads half.
  const std::string part = std::string(argv[1]) + ".part";
  std::FILE* info = std::fopen(part.c_str(), "w");
  if (info == nullptr) return 2;
  std::fprintf(info, "%d %d %d %d %d\n", static_cast<int>(getpid()), size.ws_col, size.ws_row,
               size.ws_xpixel, size.ws_ypixel);
  std::fclose(info);
  if (std::rename(part.c_str(), argv[1]) != 0) return 2;
  execv(argv[2], argv + 2);
  return 127;
}
