#include "test_support.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console.h"
#include "globals.h"
#include "headless_presenter.h"
#include "key_queue.h"
#include "text_screen.h"

namespace mapgen_test {

void MapgenTest::SetUp() {
  previous_directory_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "qzmapgen-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  ASSERT_EQ(chdir(directory_.c_str()), 0);
  mapgen::qz = {};
  platform::use_headless_display();
  textcolor(7);
}

void MapgenTest::TearDown() {
  ASSERT_EQ(chdir(previous_directory_.c_str()), 0);
  std::error_code ignored;
  std::filesystem::permissions(directory_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

void queue_keys(std::initializer_list<int> bytes) {
  for (int byte : bytes) platform::key_queue().push_byte(static_cast<uint8_t>(byte));
}

void queue_text(const std::string& text) {
  for (char ch : text) platform::key_queue().push_byte(static_cast<uint8_t>(ch));
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string screen_text(int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(platform::text_screen().at(column + i, row).ch);
  }
  return text;
}

std::string screen_row(int row) {
  std::string text = screen_text(1, row, platform::kScreenColumns);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

int colour_at(int column, int row) { return platform::text_screen().at(column, row).attr & 0x0F; }

std::string whole_screen() {
  std::string text;
  for (int row = 1; row <= platform::kScreenRows; ++row) text += screen_row(row) + "\n";
  return text;
}

int run_in_child(const std::function<int()>& body) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int status = 1;
    try {
      status = body();
    } catch (...) {
      status = 99;
    }
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int run_as_nobody(const std::function<int()>& body) {
  return run_in_child([&] {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) return 98;
    return body();
  });
}

}  // namespace mapgen_test
