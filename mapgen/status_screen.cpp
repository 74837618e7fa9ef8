#include "mapgen/status_screen.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "dos/console.h"
#include "dos/video_memory.h"
#include "mapgen/ansi_view.h"
#include "mapgen/globals.h"
#include "mapgen/screen_text.h"
#include "mapgen/vga_view.h"
#include "pc/text_screen.h"

namespace mapgen {

namespace {

// Code page 437 double-line box drawing.
constexpr int kTopLeft = 201;
constexpr int kHorizontal = 205;
constexpr int kTopRight = 187;
constexpr int kVertical = 186;
constexpr int kLeftTee = 204;
constexpr int kRightTee = 185;
constexpr int kDownTee = 203;
constexpr int kUpTee = 202;
constexpr int kBottomLeft = 200;
constexpr int kBottomRight = 188;

constexpr int kNoticeColumn = 60;  // splits the status area from the notice area
constexpr int kNoJunction = 0;

// clang-format off
constexpr PlacedText kTitleTexts[] = {
  {29,  2, kYellow,    "Quorvanth Map Generator"},
  {65, 14, kLightCyan, "Compatible"},
  {68, 15, kLightCyan, "with"},
  {66, 16, kLightCyan, "Version Up"},
  {68, 17, kLightCyan, "Thru 2.XX"},
  {68, 19, kLightRed,  "ONLY"},
};

constexpr PlacedText kStatusLabels[] = {
  {6,  8, kLightBlue,  "Video Parameter :"},
  {6,  9, kLightBlue,  "Config File Info:"},
  {5, 13, kLightCyan,  "Ocean   :        Total:        Remaining:"},
  {5, 15, kLightGreen, "Forest  :        Total:        Remaining:"},
  {5, 17, kCyan,       "Swamp   :        Total:        Remaining:"},
  {5, 19, kBrown,      "Mountain:        Total:        Remaining:"},
};
// clang-format on

constexpr int kPercentColumn = 15;
constexpr int kTotalColumn = 28;
constexpr int kRemainingColumn = 47;
constexpr int kRemainingWidth = 5;
constexpr int kTotalWidth = 5;
constexpr int kPercentWidth = 3;

// A rule across the whole frame, with an optional junction in the notice column.
void draw_rule(int row, int left, int junction, int right) {
  gotoxy(1, row);
  putch(left);
  for (int column = 2; column < 80; ++column) {
    putch(column == kNoticeColumn && junction != kNoJunction ? junction : kHorizontal);
  }
  putch(right);
}

void draw_vertical(int column, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) {
    gotoxy(column, row);
    putch(kVertical);
  }
}

// The value as "%*d" would write it in the given width, then the tail, in
// white: the digits made without a format to read.
void show_number_row(int column, StatusRow row, int width, int32_t value, const char* tail = "") {
  char digits[12];
  char* const digits_end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  char text[sizeof digits + 8];
  char* at = text;
  for (auto length = digits_end - digits; length < width; ++length) *at++ = ' ';
  at = std::copy(digits, digits_end, at);
  while (*tail != '\0') *at++ = *tail++;
  *at = '\0';
  gotoxy(column, static_cast<int>(row));
  textcolor(kWhite);
  cputs(text);
}

bool fits_field(int32_t value) { return value >= 0 && value <= 99999; }

// The digits of a field that shows `before` rewritten to show `value`, from
// the units cell leftwards until the digits still to come agree: a count
// that went down by a few changes one or two cells. The units cell always
// holds a digit; further left, "%5d" pads with blanks.
void rewrite_digits(platform::Cell* units, uint32_t before, uint32_t value) {
  platform::Cell* at = units;
  at->ch = static_cast<uint8_t>('0' + value % 10);
  for (value /= 10, before /= 10; value != before; value /= 10, before /= 10) {
    (--at)->ch = value == 0 ? ' ' : static_cast<uint8_t>('0' + value % 10);
  }
}

// A Remaining field written whole; its units cell, or none when the value
// does not fit the field.
[[gnu::noinline]] platform::Cell* written_whole(StatusRow row, int32_t value) {
  show_remaining(row, value);
  if (!fits_field(value)) return nullptr;
  const int units_column = kRemainingColumn + kRemainingWidth - 1;
  return &platform::text_screen().at(units_column, static_cast<int>(row));
}

}  // namespace

void draw_title_frame() {
  _setcursortype(kNoCursor);
  clrscr();
  directvideo = 1;
  textcolor(kWhite);
  draw_rule(1, kTopLeft, kNoJunction, kTopRight);
  draw_vertical(1, 2, 20);
  draw_vertical(80, 2, 20);
  draw_rule(21, kBottomLeft, kUpTee, kBottomRight);
  draw_vertical(kNoticeColumn, 12, 20);
  draw_rule(3, kLeftTee, kNoJunction, kRightTee);
  draw_rule(6, kLeftTee, kNoJunction, kRightTee);
  draw_rule(11, kLeftTee, kDownTee, kRightTee);
  write_all(kTitleTexts);
}

void show_status_labels() { write_all(kStatusLabels); }

void show_config_message(const char* message) { write_at(24, 9, kLightRed, message); }

void show_video_parameter() { write_at(24, 8, kLightGrey, qz.vid_typ == 'V' ? "VGA" : "ANSI"); }

void show_percentages() {
  show_number_row(kPercentColumn, StatusRow::ocean, kPercentWidth, qz.in_cfg[1], "%");
  show_number_row(kPercentColumn, StatusRow::forest, kPercentWidth, qz.in_cfg[4], "%");
  show_number_row(kPercentColumn, StatusRow::swamp, kPercentWidth, qz.in_cfg[3], "%");
  show_number_row(kPercentColumn, StatusRow::mountain, kPercentWidth, qz.in_cfg[2], "%");
}

void show_totals() {
  show_number_row(kTotalColumn, StatusRow::ocean, kTotalWidth, qz.num_water);
  show_number_row(kTotalColumn, StatusRow::forest, kTotalWidth, qz.num_forest);
  show_number_row(kTotalColumn, StatusRow::swamp, kTotalWidth, qz.num_swamp);
  show_number_row(kTotalColumn, StatusRow::mountain, kTotalWidth, qz.num_mount);
}

void show_remaining(StatusRow row, int32_t value) {
  show_number_row(kRemainingColumn, row, kRemainingWidth, value);
}

template <int kDigits, bool kFollowed>
typename RemainingField<kDigits, kFollowed>::Shown RemainingField<kDigits, kFollowed>::updated(
    StatusRow row, Shown shown, int32_t value) {
  platform::Cell* units = shown.units;
  if (units == nullptr || !fits_field(value)) [[unlikely]] {
    // Out of line, so that a refresh that only stores digits saves no
    // registers for the calls of a whole write.
    units = written_whole(row, value);
  } else {
    rewrite_digits(units, static_cast<uint32_t>(shown.value), static_cast<uint32_t>(value));
    platform::video_memory_written();
  }
  // Two digits in line only where the tens digit cannot be a blank.
  const bool in_line = units != nullptr && (kDigits == 1 || value >= 100);
  return {value, in_line ? value % (kDigits == 1 ? 10 : 100) : kNotInLine, units};
}

template class RemainingField<1, true>;
template class RemainingField<2, true>;
template class RemainingField<1, false>;
template class RemainingField<2, false>;

void disp_map() {
  clrscr();
  if (qz.vid_typ == 'V') {
    vga_disp_map();
    return;
  }
  if (qz.edit) {
    qz.hx = 0;
    qz.hy = 0;
    ansi_scr_disp();
    return;
  }
  ansi_view();
}

}  // namespace mapgen
