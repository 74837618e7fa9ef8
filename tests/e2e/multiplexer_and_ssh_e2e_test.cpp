// The programs inside tmux and over ssh: in tmux nothing reaches the pane's
// title and the pictures are half blocks; over ssh, to an sshd the test
// starts on 127.0.0.1 with a throwaway key, a display that cannot be reached
// is said once and the terminal shows the graphics.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "shell_command.h"
#include "terminal_emulator.h"

namespace e2e {
namespace {

using test_support::run_command;

constexpr char kHalfBlock[] = "▀";

// Rows of land and water by turns: every terminal row of half blocks shows a
// land row above a water row.
std::string striped_map() {
  std::string map;
  for (int row = 0; row < 150; ++row) map += std::string(150, row % 2 == 0 ? '\x02' : '\x01');
  return map;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

bool installed(const std::string& program) {
  return !run_command("command -v " + quoted(program) + " 2>/dev/null").empty();
}

// A tmux server of the test's own, on a socket in its directory.
class Tmux {
 public:
  explicit Tmux(const std::string& directory) : socket_(directory + "/tmux.sock") {}
  ~Tmux() { run("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string run(const std::string& arguments) const {
    return run_command("tmux -S " + quoted(socket_) + " -f /dev/null " + arguments +
                       " 2>/dev/null");
  }
  std::string pane(bool with_colours = false) const {
    return run(std::string("capture-pane -p") + (with_colours ? " -e" : "") + " -t qz");
  }

 private:
  std::string socket_;
};

class MultiplexerTest : public ProgramDirectoryTest {
 protected:
  MultiplexerTest() : ProgramDirectoryTest("qz-multiplexer") {}
};

TEST_F(MultiplexerTest, InTmuxPicturesAreHalfBlocksAndThePaneTitleStaysItsOwn) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  write("MAPFILE.GEN", striped_map());
  Tmux tmux(directory());
  const std::string command = "cd " + quoted(directory()) + " && QZ_GRAPHICS=terminal " +
                              quoted(QZMAPGEN_PROGRAM) + " V L; echo ENDED; sleep 600";
  tmux.run("new-session -d -s qz -x 200 -y 80 " + quoted(command));
  const std::string title = tmux.run("display-message -p -t qz '#{pane_title}'");
  ASSERT_TRUE(eventually_within([&] { return tmux.pane().find(kHalfBlock) != std::string::npos; }))
      << tmux.pane();
  EXPECT_EQ(tmux.run("display-message -p -t qz '#{pane_title}'"), title);
  EXPECT_EQ(tmux.pane().find("Gi="), std::string::npos);
  tmux.run("send-keys -t qz q");
  ASSERT_TRUE(eventually_within([&] { return tmux.pane().find("ENDED") != std::string::npos; }));
  EXPECT_EQ(tmux.pane().find(kHalfBlock), std::string::npos);  // the picture is gone
  EXPECT_EQ(tmux.run("display-message -p -t qz '#{pane_title}'"), title);
}

TEST_F(MultiplexerTest, InTmuxAltLettersReachTheSetupDialog) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  Tmux tmux(directory());
  const std::string command = "cd " + quoted(directory()) + " && QZ_GRAPHICS=headless " +
                              quoted(QZEDIT_PROGRAM) + "; echo ENDED; sleep 600";
  tmux.run("new-session -d -s qz -x 100 -y 30 " + quoted(command));
  ASSERT_TRUE(eventually_within([&] { return tmux.pane().find("Map Edit") != std::string::npos; }));
  tmux.run("send-keys -t qz M-s j o e M-b b b s M-o");
  ASSERT_TRUE(eventually_within([&] { return tmux.pane().find("ENDED") != std::string::npos; }));
  EXPECT_EQ(read("QZ.SYS"),
            std::string(15, ' ') + "BBS" + std::string(22, ' ') + "JOE" + std::string(22, ' '));
}

// An sshd on a free port of 127.0.0.1, with host and client keys made for
// the test and a configuration of its own.
class Sshd {
 public:
  explicit Sshd(const std::string& directory) : directory_(directory) {
    if (!installed("ssh") || !std::filesystem::exists("/usr/sbin/sshd")) {
      unavailable_ =
          "ssh or sshd is not installed (Debian packages openssh-client, openssh-server)";
      return;
    }
    // Run as root, sshd wants its privilege separation directory, which the
    // Debian service would make.
    if (geteuid() == 0 && !std::filesystem::exists("/run/sshd")) mkdir("/run/sshd", 0755);
    for (const char* key : {"host_key", "client_key"}) {
      run_command("ssh-keygen -q -t ed25519 -N '' -f " + quoted(path(key)) + " >/dev/null 2>&1");
    }
    std::filesystem::copy_file(path("client_key.pub"), path("authorized_keys"));
    port_ = free_port();
    std::string config = "Port " + std::to_string(port_) + "\nListenAddress 127.0.0.1\nHostKey " +
                         path("host_key") + "\nAuthorizedKeysFile " + path("authorized_keys") +
                         "\nPidFile " + path("sshd.pid") +
                         "\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication "
                         "no\nPermitRootLogin prohibit-password\nStrictModes no\n";
    FILE* file = std::fopen(path("sshd_config").c_str(), "w");
    std::fputs(config.c_str(), file);
    std::fclose(file);
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      int null_fd = open("/dev/null", O_RDWR);
      dup2(null_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
      int log = open(path("sshd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(log, STDERR_FILENO);
      execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", path("sshd_config").c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (!eventually_within([&] { return accepts(port_); }, std::chrono::seconds(30))) {
      unavailable_ = "sshd did not start: " + run_command("cat " + quoted(path("sshd.log")));
    }
  }
  ~Sshd() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  Sshd(const Sshd&) = delete;
  Sshd& operator=(const Sshd&) = delete;

  const std::string& unavailable() const { return unavailable_; }

  // The ssh command line that runs a command there in a terminal.
  std::vector<std::string> ssh_arguments(const std::string& command) const {
    const passwd* user = getpwuid(geteuid());
    return {"-tt",
            "-F",
            "/dev/null",
            "-i",
            path("client_key"),
            "-p",
            std::to_string(port_),
            "-o",
            "StrictHostKeyChecking=no",
            "-o",
            "UserKnownHostsFile=/dev/null",
            "-o",
            "LogLevel=ERROR",
            "-o",
            "BatchMode=yes",
            std::string(user != nullptr ? user->pw_name : "root") + "@127.0.0.1",
            command};
  }

 private:
  std::string path(const std::string& name) const { return directory_ + "/" + name; }

  static int free_port() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }

  static bool accepts(int port) {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return ok;
  }

  std::string directory_;
  std::string unavailable_;
  int port_ = 0;
  pid_t server_ = -1;
};

TEST_F(MultiplexerTest, OverSshADisplayThatCannotBeReachedIsSaidOnceAndTheTerminalShowsTheMap) {
  write("MAPFILE.GEN", striped_map());
  Sshd sshd(directory());
  if (!sshd.unavailable().empty()) GTEST_SKIP() << sshd.unavailable();
  // No X server listens on TCP display 59 of the loopback address.
  // The sanitizers' settings of the test reach the program across ssh too.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string sanitizer_setting =
      sanitizer != nullptr ? "ASAN_OPTIONS=" + quoted(sanitizer) + " " : "";
  const std::string command = "cd " + quoted(directory()) + " && " + sanitizer_setting +
                              "DISPLAY=127.0.0.1:59 " + quoted(QZMAPGEN_PROGRAM) + " V L";
  SessionOptions options;
  options.program = "ssh";
  options.arguments = sshd.ssh_arguments(command);
  options.columns = 160;
  options.rows = 80;
  TerminalSession session(options);
  const std::string notice =
      "No window could be opened on display 127.0.0.1:59: graphics are shown in the terminal.";
  ASSERT_TRUE(session.wait_for_text(notice, std::chrono::seconds(60))) << session.screen_text();
  EXPECT_TRUE(session.wait_for_text(kHalfBlock)) << session.screen_text();
  EXPECT_EQ(session.screen_text().find("Xlib"), std::string::npos);
  session.send("q");
  ASSERT_TRUE(session.wait_for_exit(std::chrono::seconds(60)));
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(session.screen_text().find(notice), std::string::npos);
  EXPECT_EQ(session.screen_text().find(kHalfBlock), std::string::npos);
  // Alt keys were asked for as Esc and the key, and given back.
  const std::string& output = session.output();
  EXPECT_GT(output.rfind("\x1b[?1036;1039r"), output.rfind("\x1b[?1036;1039h"));
  expect_terminal_given_back(session);
}

}  // namespace
}  // namespace e2e
