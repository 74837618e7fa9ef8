// The text screen QZMAPGEN shows until the map appears: the title frame, the
// generator's status fields, and disp_map, which hands over to the map view.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "dos/video_memory.h"
#include "pc/text_screen.h"

namespace mapgen {

// Screen rows of the four terrain lines of the status area.
enum class StatusRow : int { ocean = 13, forest = 15, swamp = 17, mountain = 19 };

// Hides the cursor, clears the screen and draws the frame and its texts.
void draw_title_frame();

// The generator's labels, before anything is read or generated.
void show_status_labels();
// The configuration file's message in the "Config File Info:" field.
void show_config_message(const char* message);
// "VGA" or "ANSI", from vid_typ.
void show_video_parameter();
// The numbers the configuration file gave, also where the defaults apply.
void show_percentages();
// The cell quotas in the Total column.
void show_totals();
// Rewrites one Remaining field.
void show_remaining(StatusRow row, int32_t value);

namespace detail {
// "00" to "99", by their number.
constexpr std::array<std::array<char, 2>, 100> two_digit_texts() {
  std::array<std::array<char, 2>, 100> texts{};
  for (int i = 0; i < 100; ++i) {
    texts[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 10),
                                          static_cast<char>('0' + i % 10)};
  }
  return texts;
}
}  // namespace detail

// A Remaining field while a walk refreshes it at every step, some 12000
// times a map. Its first refresh writes the whole field; from then until the
// walk ends nothing else writes to the screen, so the field, the cursor and
// the colour stay as its last refresh left them, and a new number only
// stores the digits that differ. A number the field shows already changes
// nothing. kDigits is how many of the low digits show_step rewrites in
// line: 1 for walks that count down by 0 or 1 a step, 2 for the oceans,
// which count down by up to nine.
//
// kFollowed says whether a presenter follows the screen's changes, which no
// generation changes. Where none does, nothing looks at the screen until
// the walk has ended (the program runs on no other thread, and no signal
// shows the screen): the refreshes on the way would be seen by nobody, and
// the walk's last refresh, finish(), writes the field whole, which leaves
// the screen, the colour and the cursor as the refreshes would have.
template <int kDigits, bool kFollowed = true>
class RemainingField {
 public:
  explicit RemainingField(StatusRow row) : row_(row) {}
  RemainingField(const RemainingField&) = delete;
  RemainingField& operator=(const RemainingField&) = delete;

  void show(int32_t value) {
    if constexpr (!kFollowed) return;
    if (value != shown_.value) shown_ = updated(row_, shown_, value);
  }

  // The walk's last refresh.
  void finish(int32_t value) {
    if (value != shown_.value || !kFollowed) shown_ = updated(row_, shown_, value);
  }

  // show(value) for a value `drop` below the one shown, with no branch on
  // whether it changed: the low digits are stored and the screen told at
  // each call. Only a borrow from the digits further left goes out of line.
  // The drop is 0 or more and small (a walk's cells since its last refresh).
  void count_down(int32_t drop, int32_t value) {
    if constexpr (!kFollowed) return;
    const int32_t low = shown_.low - drop;
    if (low < 0) [[unlikely]] {
      shown_ = updated(row_, shown_, value);
      return;
    }
    shown_.low = low;
    if constexpr (kDigits == 1) {
      shown_.units->ch = static_cast<uint8_t>('0' + low);
    } else {
      const auto& digits = kTwoDigits[static_cast<std::size_t>(low)];
      (shown_.units - 1)->ch = static_cast<uint8_t>(digits[0]);
      shown_.units->ch = static_cast<uint8_t>(digits[1]);
    }
    shown_.value = value;
    platform::video_memory_written();
  }

  // count_down for any value at or below the one shown.
  void show_step(int32_t value) {
    if constexpr (!kFollowed) return;
    const uint32_t drop = static_cast<uint32_t>(shown_.value) - static_cast<uint32_t>(value);
    if (drop > kSmallDrop) [[unlikely]] {
      shown_ = updated(row_, shown_, value);
      return;
    }
    count_down(static_cast<int32_t>(drop), value);
  }

  // What the field shows, and where. Sixteen bytes, handed to and from the
  // refreshes out of line in registers: the field never leaves the walk's
  // registers for memory, so a step does not load and store it.
  struct Shown {
    // No count shown is this low, so none is taken for the field's number
    // before the first write.
    int32_t value = INT32_MIN;
    // The number the kDigits low digits show while show_step may rewrite
    // them in line; far below 0 when it may not (before the first write, a
    // value that does not fit the field, and with two digits one below 100,
    // whose tens digit may be a blank).
    int32_t low = kNotInLine;
    // The field's units cell on the screen while value fits the field.
    platform::Cell* units = nullptr;
  };

 private:
  static constexpr int32_t kNotInLine = INT32_MIN / 2;
  static constexpr uint32_t kSmallDrop = 1000;
  static constexpr auto kTwoDigits = detail::two_digit_texts();

  static Shown updated(StatusRow row, Shown shown, int32_t value);

  StatusRow row_;
  Shown shown_;
};

extern template class RemainingField<1, true>;
extern template class RemainingField<2, true>;
extern template class RemainingField<1, false>;
extern template class RemainingField<2, false>;

// Clears the screen and shows the map: the viewer runs until the sysop quits,
// or, with the edit switch, the window is drawn and the editor takes over.
void disp_map();

}  // namespace mapgen
