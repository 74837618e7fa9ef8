// Asks the terminal it runs in for the state of the private modes a run of
// the programs switches (DECRQM), ends the questions with a DA1 request,
// which every terminal answers, and writes the answers to the file named by
// its argument: the same answers before and after a run mean the run left
// the modes as it found them.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kModes[] = {1000, 1002, 1006, 1016, 1036, 1039};
constexpr auto kLimit = std::chrono::seconds(5);

// The answer of DA1, ESC [ ? ... c, has come in.
bool answered(const std::string& replies) {
  size_t start = replies.rfind("\x1b[?");
  return start != std::string::npos && replies.back() == 'c' &&
         replies.find('$', start) == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int tty = open("/dev/tty", O_RDWR);
  if (tty < 0) return 1;
  termios found;
  tcgetattr(tty, &found);
  termios raw = found;
  cfmakeraw(&raw);
  tcsetattr(tty, TCSANOW, &raw);
  std::string questions;
  for (int mode : kModes) questions += "\x1b[?" + std::to_string(mode) + "$p";
  questions += "\x1b[c";
  ssize_t ignored = write(tty, questions.data(), questions.size());
  (void)ignored;
  std::string replies;
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!answered(replies) && std::chrono::steady_clock::now() < deadline) {
    pollfd watched{tty, POLLIN, 0};
    if (poll(&watched, 1, 100) <= 0) continue;
    char bytes[256];
    ssize_t count = read(tty, bytes, sizeof bytes);
    if (count > 0) replies.append(bytes, static_cast<size_t>(count));
  }
  tcsetattr(tty, TCSANOW, &found);
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fwrite(replies.data(), 1, replies.size(), out);
  std::fclose(out);
  return answered(replies) ? 0 : 1;
}
