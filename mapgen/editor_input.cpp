#include "mapgen/editor_input.h"

#include <vector>

#include "dos/keyboard.h"
#include "grid/undo_keys.h"
#include "mapgen/globals.h"

namespace mapgen {

namespace {

void end_stroke() {
  if (!qz.stroke) return;
  qz.stroke = false;
  grid::end_step(qz.undo, qz.map);
}

}  // namespace

EditorInput read_editor_input() {
  for (;;) {
    platform::wait_for_key_or_mouse();
    if (platform::mouse_event_waiting()) return EditorInput{true, 0, platform::read_mouse_event()};
    // kbhit takes the screenshot key and the like, which never reach the
    // editor.
    if (kbhit()) return EditorInput{false, getch(), {}};
  }
}

void begin_key_step() {
  end_stroke();
  grid::begin_step(qz.undo, qz.map);
}

void end_key_step() { grid::end_step(qz.undo, qz.map); }

void end_editor_steps() {
  end_stroke();
  end_key_step();
}

bool act_on_undo_key(int key, bool after_nul, CellDrawing draw_cell) {
  const grid::UndoKey asked = after_nul ? grid::UndoKey::none : grid::undo_key(key);
  if (asked == grid::UndoKey::none) return false;
  end_stroke();
  std::vector<int> changed;
  const bool done = asked == grid::UndoKey::undo ? grid::undo_step(qz.undo, qz.map, changed)
                                                 : grid::redo_step(qz.undo, qz.map, changed);
  if (!done) return true;
  // The map differs from what was saved, as after painting.
  qz.saved = 0;
  for (int at : changed) {
    draw_cell(static_cast<int16_t>(at / grid::kMapColumns),
              static_cast<int16_t>(at % grid::kMapColumns));
  }
  return true;
}

void act_on_mouse(const platform::MouseEvent& event, const PointerGeometry& geometry) {
  if (event.button != platform::kLeftButton) return;
  const grid::CellPlace place = geometry.place_under(event.x, event.y);
  switch (event.action) {
    case platform::MouseAction::press:
      end_stroke();
      if (!geometry.on_map(place)) return;
      grid::begin_step(qz.undo, qz.map);
      qz.stroke = true;
      qz.stroke_at = place;
      geometry.step_to(place);
      break;
    case platform::MouseAction::move:
      if (!qz.stroke) return;
      for (const grid::CellPlace& crossed : grid::cells_between(qz.stroke_at, place)) {
        if (geometry.on_map(crossed)) geometry.step_to(crossed);
      }
      qz.stroke_at = place;
      break;
    case platform::MouseAction::release:
      end_stroke();
      break;
    default:
      break;
  }
}

}  // namespace mapgen
