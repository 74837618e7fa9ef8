// Terminals send a key without a character as an escape sequence; DOS
// programs expect NUL and the key's scan code. The forms covered are those of
// xterm and VTE (CSI and SS3, modifiers as CSI 1;m X and CSI n;m ~), rxvt
// (CSI n$ and CSI n^, CSI a-d, SS3 a-d), tmux and screen (ESC as a meta
// prefix) and the Linux console (CSI [ A-E).
//
// What is held when flush_pending is called: a lone ESC is the Esc key; ESC
// and one printable byte is that byte pressed with Alt, as if the sequence it
// could have begun never came (ESC O is Alt+O, ESC [ is Esc then "["); a
// longer cut-short sequence is dropped, and so is part of a UTF-8 character.
//
// Mouse reports in xterm's SGR form (ESC [ < b ; x ; y M, or m for a
// release) become mouse events: presses and releases of the three buttons,
// moves with a button held, turns of the wheel; moves with no button held,
// the extra buttons and X10 reports are dropped.
#include "ansi/key_decoder.h"

#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "pc/cp437.h"
#include "pc/scan_codes.h"

namespace platform {

namespace {

constexpr uint8_t kEsc = 27;
// No key needs a longer sequence: the first kMaxSequence bytes of one that
// goes on are dropped, so a runaway sequence cannot hold input back.
constexpr size_t kMaxSequence = 32;

// The order of the rows of kScanCodes.
// clang-format off
enum class Key : uint8_t {
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  home, up, page_up, left, right, end, down, page_down, insert, del, back_tab,
};
// clang-format on

using scan_codes::Modifier;

struct KeyPress {
  Key key;
  Modifier modifier = Modifier::none;
};

// The codes of each key, in the order of Key.
constexpr scan_codes::KeyCodes kScanCodes[] = {
    scan_codes::kF1,
    scan_codes::kF2,
    scan_codes::kF3,
    scan_codes::kF4,
    scan_codes::kF5,
    scan_codes::kF6,
    scan_codes::kF7,
    scan_codes::kF8,
    scan_codes::kF9,
    scan_codes::kF10,
    scan_codes::kF11,
    scan_codes::kF12,
    scan_codes::kHome,
    scan_codes::kUp,
    scan_codes::kPgUp,
    scan_codes::kLeft,
    scan_codes::kRight,
    scan_codes::kEnd,
    scan_codes::kDown,
    scan_codes::kPgDn,
    scan_codes::kInsert,
    scan_codes::kDelete,
    scan_codes::same_code(scan_codes::kBackTab),
};
static_assert(std::size(kScanCodes) == static_cast<size_t>(Key::back_tab) + 1);

// clang-format off
// The n of CSI n ~ (VT220, xterm, rxvt, the Linux console).
struct TildeKey {
  int number;
  Key key;
};
constexpr TildeKey kTildeKeys[] = {
  {1, Key::home},   {2, Key::insert}, {3, Key::del},       {4, Key::end},
  {5, Key::page_up}, {6, Key::page_down}, {7, Key::home},  {8, Key::end},
  {11, Key::f1},  {12, Key::f2},  {13, Key::f3},  {14, Key::f4},  {15, Key::f5},
  {17, Key::f6},  {18, Key::f7},  {19, Key::f8},  {20, Key::f9},  {21, Key::f10},
  {23, Key::f11}, {24, Key::f12},
};

// The final byte of a cursor or function key sent as CSI X or SS3 X.
struct FinalKey {
  char final_byte;
  Key key;
};
constexpr FinalKey kFinalKeys[] = {
  {'A', Key::up},  {'B', Key::down}, {'C', Key::right}, {'D', Key::left},
  {'H', Key::home}, {'F', Key::end},
  {'P', Key::f1},  {'Q', Key::f2},   {'R', Key::f3},    {'S', Key::f4},
};

// rxvt's lower-case finals: Shift+arrow after CSI, Ctrl+arrow after SS3.
constexpr FinalKey kRxvtArrows[] = {
  {'a', Key::up}, {'b', Key::down}, {'c', Key::right}, {'d', Key::left},
};
// clang-format on

void push_key(KeyPress press, KeyQueue& keys) {
  keys.push_extended(scan_codes::code_of(kScanCodes[static_cast<int>(press.key)], press.modifier));
}

char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// ESC followed by a printable character: Alt with that key where DOS had a
// code for it, else the Esc key and the character.
void push_alt_char(char ch, KeyQueue& keys) {
  if (auto scan_code = scan_codes::alt_scan_code(lower(ch))) {
    keys.push_extended(*scan_code);
    return;
  }
  keys.push_byte(kEsc);
  keys.push_byte(static_cast<uint8_t>(ch));
}

// A sequence that ended before its final byte, or was broken by a byte that
// cannot be part of it.
void push_cut_short(std::string_view sequence, KeyQueue& keys) {
  if (sequence.size() == 1) keys.push_byte(kEsc);
  if (sequence.size() == 2) push_alt_char(sequence[1], keys);
}

bool is_parameter(uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_intermediate(uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_final(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text) {
    if (!is_digit(ch)) return false;
  }
  return true;
}

// A number of at most four digits; longer ones name no key.
std::optional<int> small_number(std::string_view text) {
  if (!all_digits(text) || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char ch : text) value = value * 10 + (ch - '0');
  return value;
}

// The parameters of a key sequence: "", "n" or "n;m", n defaulting to 1 and
// m, xterm's modifier code, to 1 (none).
struct KeyParameters {
  int number = 1;
  int modifier_code = 1;
};

std::optional<KeyParameters> key_parameters(std::string_view text) {
  KeyParameters parameters;
  if (text.empty()) return parameters;
  auto semicolon = text.find(';');
  auto number = small_number(text.substr(0, semicolon));
  if (!number) return std::nullopt;
  parameters.number = *number;
  if (semicolon == std::string_view::npos) return parameters;
  auto modifier_code = small_number(text.substr(semicolon + 1));
  if (!modifier_code) return std::nullopt;
  parameters.modifier_code = *modifier_code;
  return parameters;
}

// xterm's code is 1 + the sum of Shift 1, Alt 2, Ctrl 4 (and Meta 8, taken
// as Alt). DOS had one code per key and modifier: Ctrl wins over Alt over
// Shift.
Modifier modifier_of(int modifier_code) {
  int bits = modifier_code > 1 ? modifier_code - 1 : 0;
  if (bits & 4) return Modifier::ctrl;
  if (bits & (2 | 8)) return Modifier::alt;
  if (bits & 1) return Modifier::shift;
  return Modifier::none;
}

std::optional<Key> final_key(char final_byte, std::span<const FinalKey> table) {
  for (const FinalKey& entry : table) {
    if (entry.final_byte == final_byte) return entry.key;
  }
  return std::nullopt;
}

std::optional<Key> tilde_key(int number) {
  for (const TildeKey& tilde : kTildeKeys) {
    if (tilde.number == number) return tilde.key;
  }
  return std::nullopt;
}

std::optional<KeyPress> csi_key(std::string_view parameters, char final_byte) {
  auto values = key_parameters(parameters);
  if (!values) return std::nullopt;
  if (final_byte == 'Z') {
    if (!parameters.empty()) return std::nullopt;
    return KeyPress{Key::back_tab};
  }
  if (auto key = final_key(final_byte, kRxvtArrows)) {
    if (!parameters.empty()) return std::nullopt;
    return KeyPress{*key, Modifier::shift};
  }
  if (auto key = final_key(final_byte, kFinalKeys)) {
    if (values->number != 1) return std::nullopt;
    return KeyPress{*key, modifier_of(values->modifier_code)};
  }
  Modifier modifier;
  switch (final_byte) {
    case '~':
      modifier = modifier_of(values->modifier_code);
      break;
    case '$':  // rxvt: Shift
      modifier = Modifier::shift;
      break;
    case '^':  // rxvt: Ctrl
    case '@':  // rxvt: Ctrl+Shift
      modifier = Modifier::ctrl;
      break;
    default:
      return std::nullopt;
  }
  if (parameters.empty()) return std::nullopt;
  auto key = tilde_key(values->number);
  if (!key) return std::nullopt;
  return KeyPress{*key, modifier};
}

std::optional<KeyPress> ss3_key(std::string_view parameters, char final_byte) {
  if (auto key = final_key(final_byte, kRxvtArrows)) {
    if (!parameters.empty()) return std::nullopt;
    return KeyPress{*key, Modifier::ctrl};
  }
  auto key = final_key(final_byte, kFinalKeys);
  if (!key) return std::nullopt;
  // Some terminals put the modifier code alone after ESC O (ESC O 5 P).
  auto values = key_parameters(parameters);
  if (!values) return std::nullopt;
  int modifier_code = values->modifier_code;
  if (parameters.find(';') == std::string_view::npos) {
    modifier_code = values->number;
  } else if (values->number != 1) {
    return std::nullopt;
  }
  return KeyPress{*key, modifier_of(modifier_code)};
}

// How the bytes from an ESC that opens a CSI or SS3 sequence were read.
struct Scan {
  enum class Status { complete, incomplete, broken };
  Status status;
  // complete: the sequence's length; broken: how many bytes before the one
  // that broke it (or the cap on the length).
  size_t length = 0;
  std::optional<KeyPress> press;    // what a complete sequence means, if a key
  std::optional<MouseEvent> mouse;  // or, if a mouse report
};

Scan incomplete() { return {Scan::Status::incomplete, 0, std::nullopt, std::nullopt}; }
Scan broken(size_t length) { return {Scan::Status::broken, length, std::nullopt, std::nullopt}; }
Scan complete(size_t length, std::optional<KeyPress> press = std::nullopt) {
  return {Scan::Status::complete, length, press, std::nullopt};
}

// The button code of an SGR report: the low two bits name the button (0
// left, 1 middle, 2 right, 3 none), 4, 8 and 16 are Shift, Alt and Ctrl, 32
// a move, 64 the wheel (with 0 up and 1 down), 128 the extra buttons.
constexpr int kSgrButton = 3;
constexpr int kSgrMove = 32;
constexpr int kSgrWheel = 64;
constexpr int kSgrExtra = 128;
constexpr uint8_t kSgrButtons[] = {kLeftButton, kMiddleButton, kRightButton, kNoButton};

// The parameters of an SGR mouse report after its "<": b;x;y, and its final
// byte, M for a press or a move, m for a release.
std::optional<MouseEvent> sgr_mouse(std::string_view parameters, char final_byte) {
  if (final_byte != 'M' && final_byte != 'm') return std::nullopt;
  auto first = parameters.find(';');
  if (first == std::string_view::npos) return std::nullopt;
  auto second = parameters.find(';', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto code = small_number(parameters.substr(0, first));
  auto column = small_number(parameters.substr(first + 1, second - first - 1));
  auto row = small_number(parameters.substr(second + 1));
  if (!code || !column || !row || *column < 1 || *row < 1) return std::nullopt;
  if ((*code & kSgrExtra) != 0) return std::nullopt;
  MouseEvent event{MouseAction::press, kSgrButtons[*code & kSgrButton], *column, *row};
  if ((*code & kSgrWheel) != 0) {
    if (final_byte != 'M' || (*code & kSgrButton) > 1) return std::nullopt;
    event.action = (*code & kSgrButton) == 0 ? MouseAction::wheel_up : MouseAction::wheel_down;
    event.button = kNoButton;
  } else if ((*code & kSgrMove) != 0) {
    event.action = MouseAction::move;
  } else if (final_byte == 'm') {
    event.action = MouseAction::release;
  }
  if (event.button == kNoButton &&
      (event.action == MouseAction::press || event.action == MouseAction::release ||
       event.action == MouseAction::move)) {
    return std::nullopt;
  }
  return event;
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
Scan scan_linux_function_key(std::string_view bytes) {
  if (bytes.size() < 4) return incomplete();
  char letter = bytes[3];
  if (letter >= 'A' && letter <= 'E') {
    return complete(4, KeyPress{static_cast<Key>(static_cast<int>(Key::f1) + (letter - 'A'))});
  }
  if (is_final(static_cast<uint8_t>(letter))) return complete(4);
  return broken(3);
}

// bytes starts with ESC [ or ESC O.
Scan scan_sequence(std::string_view bytes) {
  const bool csi = bytes[1] == '[';
  if (csi && bytes.size() > 2 && bytes[2] == '[') return scan_linux_function_key(bytes);
  size_t i = 2;
  while (i < bytes.size() && i < kMaxSequence && is_parameter(static_cast<uint8_t>(bytes[i]))) {
    ++i;
  }
  if (i >= kMaxSequence) return broken(kMaxSequence);
  const std::string_view parameters = bytes.substr(2, i - 2);
  // rxvt's Shift form CSI n$ ends with what is otherwise an intermediate byte.
  if (csi && i < bytes.size() && bytes[i] == '$' && all_digits(parameters)) {
    return complete(i + 1, csi_key(parameters, '$'));
  }
  const size_t parameters_end = i;
  if (csi) {
    while (i < bytes.size() && i < kMaxSequence &&
           is_intermediate(static_cast<uint8_t>(bytes[i]))) {
      ++i;
    }
  }
  if (i >= kMaxSequence) return broken(kMaxSequence);
  if (i == bytes.size()) return incomplete();
  const uint8_t final_byte = static_cast<uint8_t>(bytes[i]);
  if (!is_final(final_byte)) return broken(i);
  const size_t length = i + 1;
  if (i != parameters_end) return complete(length);  // intermediates: not a key
  if (!csi) return complete(length, ss3_key(parameters, static_cast<char>(final_byte)));
  if (!parameters.empty() && parameters[0] == '<') {
    Scan scan = complete(length);
    scan.mouse = sgr_mouse(parameters.substr(1), static_cast<char>(final_byte));
    return scan;
  }
  // An X10 mouse report: ESC [ M and three raw bytes.
  if (final_byte == 'M' && parameters.empty()) {
    if (bytes.size() < length + 3) return incomplete();
    return complete(length + 3);
  }
  return complete(length, csi_key(parameters, static_cast<char>(final_byte)));
}

// The number of bytes a UTF-8 character has by its first byte, or 0 when the
// byte cannot start one.
size_t utf8_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the second byte must be in, which rules out overlong forms,
// surrogates and code points past U+10FFFF.
bool valid_second_byte(uint8_t lead, uint8_t second) {
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  return second >= low && second <= high;
}

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

using MousePlacement = KeyDecoder::MousePlacement;

void push_mouse(const MouseEvent& report, const MousePlacement& placement, KeyQueue& keys) {
  if (!placement) {
    keys.push_mouse(report);
  } else if (std::optional<MouseEvent> placed = placement(report)) {
    keys.push_mouse(*placed);
  }
}

size_t decode_escape(std::string_view bytes, bool more_may_come, KeyQueue& keys,
                     const MousePlacement& placement) {
  if (bytes.size() == 1) {
    if (more_may_come) return 0;
    keys.push_byte(kEsc);
    return 1;
  }
  const char next = bytes[1];
  if (next == '[' || next == 'O') {
    Scan scan = scan_sequence(bytes);
    switch (scan.status) {
      case Scan::Status::complete:
        if (scan.press) push_key(*scan.press, keys);
        if (scan.mouse) push_mouse(*scan.mouse, placement, keys);
        return scan.length;
      case Scan::Status::incomplete:
        if (more_may_come) return 0;
        push_cut_short(bytes, keys);
        return bytes.size();
      case Scan::Status::broken:
        push_cut_short(bytes.substr(0, scan.length), keys);
        return scan.length;
    }
  }
  if (next == kEsc) {
    // ESC as a meta prefix (rxvt, tmux, screen): Alt with the key that follows.
    if (bytes.size() == 2 && more_may_come) return 0;
    if (bytes.size() > 2 && (bytes[2] == '[' || bytes[2] == 'O')) {
      Scan scan = scan_sequence(bytes.substr(1));
      if (scan.status == Scan::Status::incomplete && more_may_come) return 0;
      if (scan.status == Scan::Status::complete) {
        if (scan.press) push_key({scan.press->key, Modifier::alt}, keys);
        return 1 + scan.length;
      }
    }
    keys.push_byte(kEsc);  // the second ESC is read afresh
    return 1;
  }
  if (next >= 0x20 && next <= 0x7E) {
    push_alt_char(next, keys);
    return 2;
  }
  keys.push_byte(kEsc);
  return 1;
}

size_t decode_utf8(std::string_view bytes, bool more_may_come, KeyQueue& keys) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  const size_t length = utf8_length(lead);
  if (length == 0) return 1;  // not the start of a character: dropped
  for (size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return more_may_come ? 0 : bytes.size();
    const auto byte = static_cast<uint8_t>(bytes[i]);
    const bool fits = i == 1 ? valid_second_byte(lead, byte) : is_continuation(byte);
    if (!fits) return i;  // a broken character is dropped; the byte is read afresh
  }
  char32_t ch = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) ch = (ch << 6) | (static_cast<uint8_t>(bytes[i]) & 0x3F);
  if (auto code = unicode_to_cp437(ch)) keys.push_byte(*code);
  return length;
}

size_t decode_one(std::string_view bytes, bool more_may_come, KeyQueue& keys,
                  const MousePlacement& placement) {
  const auto byte = static_cast<uint8_t>(bytes[0]);
  if (byte == kEsc) return decode_escape(bytes, more_may_come, keys, placement);
  if (byte >= 0x80) return decode_utf8(bytes, more_may_come, keys);
  if (byte == 0) {
    keys.push_extended(3);  // Ctrl+Space: DOS's Ctrl+2
  } else if (byte == 127) {
    keys.push_byte(8);  // most terminals send DEL for Backspace
  } else {
    keys.push_byte(byte);  // Enter 13, Tab 9, Ctrl+letter 1-26 as on DOS
  }
  return 1;
}

// Decodes bytes from the start; returns how many were used. Without
// more_may_come everything is used.
size_t decode(std::string_view bytes, bool more_may_come, KeyQueue& keys,
              const MousePlacement& placement) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t used = decode_one(bytes.substr(done), more_may_come, keys, placement);
    if (used == 0) break;
    done += used;
  }
  return done;
}

}  // namespace

void KeyDecoder::feed(const uint8_t* bytes, size_t count, KeyQueue& keys) {
  held_.append(reinterpret_cast<const char*>(bytes), count);
  held_.erase(0, decode(held_, true, keys, placement_));
}

void KeyDecoder::flush_pending(KeyQueue& keys) {
  decode(held_, false, keys, placement_);
  held_.clear();
}

}  // namespace platform
