// A small terminal for the tests: it plays the bytes a presenter wrote onto
// a grid, as an xterm-like terminal would, and notes every sequence it does
// not know, so a test sees what the user would see.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform_test {

struct VtCell {
  std::string glyph = " ";  // UTF-8
  int fg = -1;              // PC colour 0-15, -1 the terminal's own
  int bg = -1;
};

class VtScreen {
 public:
  VtScreen(int columns, int rows);

  void feed(const std::string& bytes);

  const VtCell& at(int column, int row) const {
    return cells_[(row - 1) * columns_ + (column - 1)];
  }
  // The glyphs of a row, trailing blanks dropped.
  std::string row_text(int row) const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  bool cursor_visible() const { return cursor_visible_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  // Lines scrolled off the top.
  int scrolled() const { return scrolled_; }
  // True while the bytes fed so far end inside an escape sequence or a UTF-8
  // character.
  bool in_sequence() const { return state_ != State::text || !utf8_.empty(); }
  // The private modes that are on (1002, 1006 and 1016 mouse reports, 1036 and
  // 1039 Alt as Esc), as xterm keeps them, with XTSAVE and XTRESTORE.
  std::vector<int> modes_on() const;
  // Sequences and control bytes this terminal does not know.
  const std::vector<std::string>& unknown() const { return unknown_; }

  void resize(int columns, int rows);

 private:
  enum class State { text, escape, csi };
  void put(const std::string& glyph);
  void line_feed();
  void csi(const std::string& parameters, char final);
  void sgr(const std::string& parameters);
  bool private_modes(const std::string& parameters, char final);

  int columns_, rows_;
  std::vector<VtCell> cells_;
  int column_ = 1, row_ = 1;
  bool pending_wrap_ = false;
  bool cursor_visible_ = true;
  int fg_ = -1, bg_ = -1;
  int scrolled_ = 0;
  State state_ = State::text;
  std::string sequence_;
  std::string utf8_;
  size_t utf8_length_ = 0;
  std::vector<std::string> unknown_;
  std::map<int, bool> modes_;
  std::map<int, bool> saved_modes_;
};

}  // namespace platform_test
