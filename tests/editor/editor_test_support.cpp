#include "editor_test_support.h"

#include <cctype>

#include "dos/console.h"
#include "editor/globals.h"
#include "editor/setup.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/scan_codes.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"

namespace qzedit_test {

namespace {

std::function<void()>& out_of_keys_check() {
  static std::function<void()> check;
  return check;
}

}  // namespace

void EditorTest::SetUp() {
  MachineTest::SetUp();
  qzedit::state = {};
  out_of_keys_check() = {};
  test_support::use_clean_machine([](const platform::TextScreen&, platform::KeyQueue&) {
    auto check = std::move(out_of_keys_check());
    out_of_keys_check() = {};
    if (check) check();
  });
}

void EditorTest::TearDown() {
  qzedit::UnloadSetupForm();
  MachineTest::TearDown();
}

void queue_alt(char letter) {
  auto scan_code = platform::scan_codes::alt_scan_code(
      static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  if (scan_code) test_support::queue_extended(*scan_code);
}

void when_keys_run_out(std::function<void()> check) { out_of_keys_check() = std::move(check); }

std::string sysop_record(const std::string& leading, const std::string& bbs,
                         const std::string& sysop) {
  auto padded = [](const std::string& name) { return name + std::string(25 - name.size(), ' '); };
  return leading + padded(bbs) + padded(sysop);
}

}  // namespace qzedit_test
