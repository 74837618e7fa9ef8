#include "editor_test_support.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console.h"
#include "graphics_adapter.h"
#include "headless_presenter.h"
#include "key_queue.h"
#include "qzedit.h"
#include "setup.h"
#include "text_screen.h"

namespace qzedit_test {

namespace {

std::function<void()>& out_of_keys_check() {
  static std::function<void()> check;
  return check;
}

// clang-format off
constexpr std::pair<char, int> kAltScanCodes[] = {
    {'B', 48}, {'C', 46}, {'M', 50}, {'O', 24}, {'P', 25}, {'S', 31}, {'U', 22},
};
// clang-format on

}  // namespace

void EditorTest::SetUp() {
  previous_directory_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "qzedit-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  ASSERT_EQ(chdir(directory_.c_str()), 0);
  qzedit::SysopRecord = qzedit::BlankSysopRecord();
  qzedit::HelpPageShown = 0;
  qzedit::UnloadSetupForm();
  out_of_keys_check() = {};
  platform::use_headless_display([](const platform::TextScreen&, platform::KeyQueue&) {
    auto check = std::move(out_of_keys_check());
    out_of_keys_check() = {};
    if (check) check();
  });
  platform::set_video_mode(platform::VideoMode::text);
  textcolor(7);
}

void EditorTest::TearDown() {
  qzedit::UnloadSetupForm();
  ASSERT_EQ(chdir(previous_directory_.c_str()), 0);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void queue_keys(std::initializer_list<int> bytes) {
  for (int byte : bytes) platform::key_queue().push_byte(static_cast<uint8_t>(byte));
}

void queue_text(const std::string& text) {
  for (char ch : text) platform::key_queue().push_byte(static_cast<uint8_t>(ch));
}

void queue_alt(char letter) {
  for (auto [key, scan_code] : kAltScanCodes) {
    if (key == letter) platform::key_queue().push_extended(static_cast<uint8_t>(scan_code));
  }
}

void when_keys_run_out(std::function<void()> check) { out_of_keys_check() = std::move(check); }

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

std::string sysop_record(const std::string& leading, const std::string& bbs,
                         const std::string& sysop) {
  auto padded = [](const std::string& name) { return name + std::string(25 - name.size(), ' '); };
  return leading + padded(bbs) + padded(sysop);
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

}  // namespace qzedit_test
