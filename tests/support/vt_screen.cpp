#include "vt_screen.h"

#include <algorithm>
#include <sstream>

namespace platform_test {

namespace {

// ANSI colour index to PC colour (the low three bits).
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kPcRgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

int pc_of_rgb(int red, int green, int blue) {
  for (int pc = 0; pc < 16; ++pc) {
    if (kPcRgb[pc][0] == red && kPcRgb[pc][1] == green && kPcRgb[pc][2] == blue) return pc;
  }
  return -2;  // not a PC colour
}

std::vector<int> numbers(const std::string& parameters) {
  std::vector<int> result;
  std::stringstream in(parameters);
  std::string item;
  while (std::getline(in, item, ';')) result.push_back(item.empty() ? 0 : std::stoi(item));
  if (parameters.empty()) result.push_back(0);
  return result;
}

}  // namespace

VtScreen::VtScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows)) {}

void VtScreen::resize(int columns, int rows) {
  std::vector<VtCell> cells(static_cast<size_t>(columns * rows));
  for (int row = 1; row <= std::min(rows, rows_); ++row) {
    for (int column = 1; column <= std::min(columns, columns_); ++column) {
      cells[(row - 1) * columns + (column - 1)] = at(column, row);
    }
  }
  cells_ = std::move(cells);
  columns_ = columns;
  rows_ = rows;
  column_ = std::min(column_, columns);
  row_ = std::min(row_, rows);
  pending_wrap_ = false;
}

std::string VtScreen::row_text(int row) const {
  std::string text;
  size_t kept = 0;
  for (int column = 1; column <= columns_; ++column) {
    text += at(column, row).glyph;
    if (at(column, row).glyph != " ") kept = text.size();
  }
  return text.substr(0, kept);
}

void VtScreen::line_feed() {
  if (row_ < rows_) {
    ++row_;
    return;
  }
  cells_.erase(cells_.begin(), cells_.begin() + columns_);
  VtCell blank;
  blank.fg = fg_;
  blank.bg = bg_;
  cells_.insert(cells_.end(), static_cast<size_t>(columns_), blank);
  ++scrolled_;
}

void VtScreen::put(const std::string& glyph) {
  if (pending_wrap_) {
    column_ = 1;
    line_feed();
    pending_wrap_ = false;
  }
  VtCell& cell = cells_[(row_ - 1) * columns_ + (column_ - 1)];
  cell.glyph = glyph;
  cell.fg = fg_;
  cell.bg = bg_;
  if (column_ == columns_) {
    pending_wrap_ = true;
  } else {
    ++column_;
  }
}

void VtScreen::sgr(const std::string& parameters) {
  std::vector<int> n = numbers(parameters);
  for (size_t i = 0; i < n.size(); ++i) {
    int p = n[i];
    if (p == 0) {
      fg_ = bg_ = -1;
    } else if (p >= 30 && p <= 37) {
      fg_ = kPcOfAnsi[p - 30];
    } else if (p >= 90 && p <= 97) {
      fg_ = kPcOfAnsi[p - 90] + 8;
    } else if (p >= 40 && p <= 47) {
      bg_ = kPcOfAnsi[p - 40];
    } else if (p >= 100 && p <= 107) {
      bg_ = kPcOfAnsi[p - 100] + 8;
    } else if (p == 39) {
      fg_ = -1;
    } else if (p == 49) {
      bg_ = -1;
    } else if ((p == 38 || p == 48) && i + 4 < n.size() && n[i + 1] == 2) {
      int pc = pc_of_rgb(n[i + 2], n[i + 3], n[i + 4]);
      (p == 38 ? fg_ : bg_) = pc;
      i += 4;
    } else {
      unknown_.push_back("SGR " + std::to_string(p));
    }
  }
}

std::vector<int> VtScreen::modes_on() const {
  std::vector<int> on;
  for (const auto& [mode, set] : modes_) {
    if (set) on.push_back(mode);
  }
  return on;
}

bool VtScreen::private_modes(const std::string& parameters, char final) {
  static const std::vector<int> kKnown = {1000, 1002, 1006, 1016, 1036, 1039};
  std::vector<int> listed = numbers(parameters.substr(1));
  for (int mode : listed) {
    if (std::find(kKnown.begin(), kKnown.end(), mode) == kKnown.end()) return false;
  }
  for (int mode : listed) {
    switch (final) {
      case 'h':
      case 'l':
        modes_[mode] = final == 'h';
        break;
      case 's':
        saved_modes_[mode] = modes_[mode];
        break;
      case 'r':
        if (saved_modes_.count(mode) != 0) modes_[mode] = saved_modes_[mode];
        break;
      default:
        return false;
    }
  }
  return true;
}

void VtScreen::csi(const std::string& parameters, char final) {
  if (parameters == "?25" && (final == 'h' || final == 'l')) {
    cursor_visible_ = final == 'h';
    return;
  }
  if (!parameters.empty() && parameters[0] == '?') {
    if (private_modes(parameters, final)) return;
    unknown_.push_back("CSI " + parameters + final);
    return;
  }
  std::vector<int> n = numbers(parameters);
  switch (final) {
    case 'H': {
      int row = n.size() > 0 && n[0] > 0 ? n[0] : 1;
      int column = n.size() > 1 && n[1] > 0 ? n[1] : 1;
      row_ = std::min(row, rows_);
      column_ = std::min(column, columns_);
      pending_wrap_ = false;
      return;
    }
    case 'C':
      column_ = std::min(column_ + std::max(n[0], 1), columns_);
      pending_wrap_ = false;
      return;
    case 'J':
      if (n[0] == 2) {
        VtCell blank;
        blank.fg = fg_;
        blank.bg = bg_;
        for (VtCell& cell : cells_) cell = blank;
        return;
      }
      break;
    case 'm':
      sgr(parameters);
      return;
    default:
      break;
  }
  unknown_.push_back("CSI " + parameters + final);
}

void VtScreen::feed(const std::string& bytes) {
  for (char c : bytes) {
    auto byte = static_cast<uint8_t>(c);
    switch (state_) {
      case State::escape:
        if (byte == '[') {
          state_ = State::csi;
          sequence_.clear();
        } else {
          unknown_.push_back(std::string("ESC ") + c);
          state_ = State::text;
        }
        continue;
      case State::csi:
        if (byte >= 0x40 && byte <= 0x7E) {
          csi(sequence_, c);
          state_ = State::text;
        } else {
          sequence_ += c;
        }
        continue;
      case State::text:
        break;
    }
    if (!utf8_.empty()) {
      utf8_ += c;
      if (utf8_.size() == utf8_length_) {
        put(utf8_);
        utf8_.clear();
      }
      continue;
    }
    if (byte == 0x1B) {
      state_ = State::escape;
    } else if (byte == '\r') {
      column_ = 1;
      pending_wrap_ = false;
    } else if (byte == '\n') {
      line_feed();
      pending_wrap_ = false;
    } else if (byte == '\b') {
      if (column_ > 1) --column_;
      pending_wrap_ = false;
    } else if (byte < 0x20 || byte == 0x7F) {
      unknown_.push_back("control " + std::to_string(byte));
    } else if (byte < 0x80) {
      put(std::string(1, c));
    } else {
      utf8_length_ = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      utf8_ = std::string(1, c);
    }
  }
}

}  // namespace platform_test
