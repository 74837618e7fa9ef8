// Any QZ.SYS, or none, and any keys in the Setup dialog (F10 aside, whose
// trap ends the process; F12 aside, which saves screenshots): the dialog
// shows the names of the record byte for byte in its boxes and draws nothing
// outside its frame; OK writes the names of the boxes, cut or padded to 25
// bytes, and keeps the record's first 15 bytes and every byte after the
// 65th; Cancel leaves the file as it was; and the dialog ends when asked.
// A visit to the map editor is left at once, without saving.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dos/key_traps.h"
#include "editor/globals.h"
#include "editor/qzedit.h"
#include "editor/setup.h"
#include "editor/sysop_record.h"
#include "fuzz/fresh_machine.h"
#include "fuzz/scratch_directory.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/keys.h"
#include "pc/scan_codes.h"
#include "pc/text_screen.h"

namespace {

using platform::keys::kEsc;

constexpr char kFileName[] = "QZ.SYS";
// Where the dialog is seen on the screen (columns and rows from 1): its
// frame, and the first cells of its two name boxes.
constexpr int kFrameLeft = 22;
constexpr int kFrameTop = 4;
constexpr int kFrameWidth = 45;
constexpr int kFrameHeight = 16;
constexpr int kBoxColumn = kFrameLeft + 2;
constexpr int kSysopBoxRow = kFrameTop + 3;
constexpr int kBbsBoxRow = kFrameTop + 6;
// Once the script is used up: Esc closes an input box, Alt+O or Alt+C the
// dialog; a few rounds of them must do.
constexpr int kMostEndingKeys = 8;

using Key = std::vector<uint8_t>;

std::vector<Key> keys_of(const uint8_t* bytes, size_t count) {
  std::vector<Key> keys;
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != platform::keys::kExtended) {
      keys.push_back({bytes[i]});
      continue;
    }
    if (++i == count) break;
    const uint8_t scan_code = bytes[i];
    if (scan_code == platform::keys::kF10 || scan_code == platform::keys::kF12) continue;
    keys.push_back({platform::keys::kExtended, scan_code});
  }
  return keys;
}

Key alt(char letter) {
  return {platform::keys::kExtended, *platform::scan_codes::alt_scan_code(letter)};
}

std::string box_on_screen(int row) {
  std::string shown;
  for (int column = kBoxColumn; column < kBoxColumn + int(qzedit::kNameFieldLength); ++column) {
    shown += static_cast<char>(platform::text_screen().at(column, row).ch);
  }
  return shown;
}

std::string padded(const std::string& text) {
  std::string field = text.substr(0, qzedit::kNameFieldLength);
  field.resize(qzedit::kNameFieldLength, ' ');
  return field;
}

// A box that has the focus may show its text from further on, to keep the
// caret in view.
bool shows(int row, const std::string& text, bool focused) {
  const std::string shown = box_on_screen(row);
  for (size_t from = 0; from <= (focused ? text.size() : 0); ++from) {
    if (shown == padded(text.substr(from))) return true;
  }
  return false;
}

bool blank_outside_frame() {
  const platform::TextScreen& screen = platform::text_screen();
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const bool inside = row >= kFrameTop && row < kFrameTop + kFrameHeight &&
                          column >= kFrameLeft && column < kFrameLeft + kFrameWidth;
      if (!inside && !(screen.at(column, row) == platform::Cell{})) return false;
    }
  }
  return true;
}

class Script {
 public:
  Script(std::vector<Key> keys, bool cancel) : keys_(keys.begin(), keys.end()), cancel_(cancel) {}

  // One key a wait, so each dialog and the map editor get what is meant
  // for them.
  void next(platform::KeyQueue& queue) {
    const forms::Form* form = qzedit::state.Setup.get();
    if (form == nullptr) {
      // The map editor: Q leaves it, N answers its save question.
      const bool graphics = platform::graphics_adapter().mode != platform::VideoMode::text;
      queue.push_byte(graphics ? 'Q' : 'N');
      return;
    }
    if (form != last_form_) check_names_shown();
    last_form_ = form;
    if (!keys_.empty()) {
      for (uint8_t byte : keys_.front()) queue.push_byte(byte);
      keys_.pop_front();
      return;
    }
    if (++ending_keys_ > kMostEndingKeys) std::abort();
    const Key key = ending_keys_ % 2 == 1 ? Key{kEsc} : alt(cancel_ ? 'c' : 'o');
    for (uint8_t byte : key) queue.push_byte(byte);
  }

 private:
  // The dialog as it first appears, before any key: the names of the
  // record, the focus in the sysop name's box.
  void check_names_shown() {
    const auto& record = qzedit::state.SysopRecord;
    if (!shows(kSysopBoxRow, qzedit::NameFieldText(record, qzedit::SysopNameField), true)) {
      std::abort();
    }
    if (!shows(kBbsBoxRow, qzedit::NameFieldText(record, qzedit::BbsNameField), false)) {
      std::abort();
    }
    if (last_form_ == nullptr && !blank_outside_frame()) std::abort();
  }

  std::deque<Key> keys_;
  bool cancel_;
  const forms::Form* last_form_ = nullptr;
  int ending_keys_ = 0;
};

}  // namespace

// The first byte: bit 0 whether QZ.SYS exists, bit 1 whether the dialog
// is ended by Cancel; the next two the length of the file, which follows;
// the rest are the keys, as DOS key bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  fuzz_support::enter_empty_scratch_directory("sysop-record-fuzz");
  const bool present = (data[0] & 1) != 0;
  const bool cancel = (data[0] & 2) != 0;
  const size_t length = std::min<size_t>(data[1] | data[2] << 8, size - 3);
  const std::string before(reinterpret_cast<const char*>(data + 3), present ? length : 0);
  if (present) fuzz_support::write_file(kFileName, before);

  Script script(keys_of(data + 3 + length, size - 3 - length), cancel);
  fuzz_support::use_fresh_machine(
      [&script](const platform::TextScreen&, platform::KeyQueue& keys) { script.next(keys); });
  qzedit::state = {};
  platform::install_key_trap(platform::keys::kF1, qzedit::OnF1Key);
  platform::install_key_trap(platform::keys::kF10, qzedit::OnF10Key);

  qzedit::EditSysopRecord();

  const std::optional<std::string> after = fuzz_support::read_file(kFileName);
  if (!after) std::abort();
  forms::Form& setup = *qzedit::state.Setup;
  if (setup.tag == qzedit::kAbortTag) {
    if (*after != before) std::abort();
  } else {
    // An empty file had no record: its leading bytes are the blank
    // record's; a short one reads as zero bytes past its end.
    std::string expected = before.empty() ? std::string(qzedit::kSysopRecordLength, ' ') : before;
    expected.resize(std::max(expected.size(), qzedit::kSysopRecordLength), '\0');
    expected.replace(qzedit::BbsNameField.offset, qzedit::kNameFieldLength,
                     padded(setup.control("BBSName").text));
    expected.replace(qzedit::SysopNameField.offset, qzedit::kNameFieldLength,
                     padded(setup.control("SysOpName").text));
    if (*after != expected) std::abort();
  }
  qzedit::UnloadSetupForm();
  return 0;
}
