// The modal run of a form: focus, keys, clicks and events.
//
// An event may hide the form, destroy it, or show another form modally (the
// sysop editor shows a new Setup form from inside a click of the old one).
// The run therefore holds the form's state itself and looks at it afresh
// after every event; it never touches the Form object again.
#include "forms/forms.h"

#include <deque>
#include <stdexcept>

#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "forms/form_caption.h"
#include "forms/form_drawing.h"
#include "forms/text_box_editing.h"
#include "pc/key_queue.h"
#include "pc/keys.h"

namespace forms {

namespace {

constexpr size_t kNoFocus = static_cast<size_t>(-1);

using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kTab;
constexpr int kSpace = 32;
using platform::keys::kBackspace;
constexpr int kDel = 127;

// clang-format off
constexpr int kShiftTabScan = 15;
struct EditScan {
  int scan_code;
  EditKey key;
};
constexpr EditScan kEditScans[] = {
  {75, EditKey::left}, {77, EditKey::right}, {71, EditKey::home}, {79, EditKey::end},
  {83, EditKey::del},
};

// The keys of Alt with a letter or digit: runs of scan codes from the first.
struct AltRun {
  int first_scan_code;
  const char* keys;
};
constexpr AltRun kAltRuns[] = {
  {16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}, {120, "1234567890"},
};
// clang-format on

char alt_key(int scan_code) {
  for (const AltRun& run : kAltRuns) {
    int at = scan_code - run.first_scan_code;
    if (at >= 0 && at < static_cast<int>(std::string_view(run.keys).size())) return run.keys[at];
  }
  return 0;
}

bool takes_focus(const Control& control) { return control.kind != ControlKind::label; }

}  // namespace

struct Form::State {
  Form* form;  // null once the form is destroyed
  std::string caption;
  FormArea area;
  std::deque<Control> controls;  // a deque: add() hands out references that must stay valid
  std::deque<TextBoxCaret> carets;
  size_t focus = kNoFocus;
  bool visible = false;

  bool focus_is(ControlKind kind) const {
    return focus != kNoFocus && controls[focus].kind == kind;
  }

  void draw_control(size_t index) {
    const Control& control = controls[index];
    switch (control.kind) {
      case ControlKind::label:
        draw_label(area, control);
        break;
      case ControlKind::text_box:
        // A text box without the focus shows its text from the start.
        draw_text_box(area, control, index == focus ? carets[index].first_shown : 0);
        break;
      case ControlKind::button:
        draw_button(area, control, index == focus);
        break;
    }
  }

  void place_cursor() {
    if (focus_is(ControlKind::text_box)) {
      show_text_cursor(area, controls[focus], carets[focus]);
    } else {
      hide_text_cursor();
    }
  }

  void draw_all() {
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].kind == ControlKind::text_box) {
        keep_caret_in_view(controls[i].text, carets[i], controls[i].width);
      }
    }
    draw_frame(area, caption);
    for (size_t i = 0; i < controls.size(); ++i) draw_control(i);
    place_cursor();
  }

  size_t next_focus(size_t from, int step) const {
    const size_t count = controls.size();
    size_t at = from == kNoFocus ? (step > 0 ? count - 1 : 0) : from;
    for (size_t tried = 0; tried < count; ++tried) {
      at = (at + count + step) % count;
      if (takes_focus(controls[at])) return at;
    }
    return kNoFocus;
  }

  size_t button_named(std::string_view name) const {
    if (name.empty()) return kNoFocus;
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].kind == ControlKind::button && controls[i].name == name) return i;
    }
    return kNoFocus;
  }
};

namespace {

using State = Form::State;
using StatePtr = std::shared_ptr<State>;

// Runs a program's event. No mouse report is wanted while it runs (it may
// run a graphics editor); afterwards a form still shown is drawn again whole,
// as the event may have changed any text or drawn over it.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the event may destroy its original
void run_event(const StatePtr& state, std::function<void()> event) {
  if (!event) return;
  platform::set_mouse_reporting(false);
  event();  // a copy: the event may replace or destroy the one it runs from
  if (!state->visible) return;
  platform::set_mouse_reporting(true);
  state->draw_all();
}

// Moves the focus; a text box that loses it has its event first. False when
// that event ended the form's run.
bool move_focus(const StatePtr& state, size_t to) {
  if (to == kNoFocus || to == state->focus) return true;
  const size_t from = state->focus;
  state->focus = to;
  const Control& target = state->controls[to];
  if (target.kind == ControlKind::text_box) {
    state->carets[to] = TextBoxCaret{target.text.size(), 0};
    keep_caret_in_view(target.text, state->carets[to], target.width);
  }
  if (from != kNoFocus && state->controls[from].kind == ControlKind::text_box &&
      state->controls[from].on_lost_focus) {
    run_event(state, state->controls[from].on_lost_focus);
    return state->visible;
  }
  if (from != kNoFocus) state->draw_control(from);
  state->draw_control(to);
  state->place_cursor();
  return true;
}

// A button pressed by its access key or a click has the focus first.
void press(const StatePtr& state, size_t button) {
  if (button == kNoFocus) return;
  if (!move_focus(state, button)) return;
  run_event(state, state->controls[button].on_click);
}

void access(const StatePtr& state, char key) {
  auto& controls = state->controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind == ControlKind::text_box || access_key(controls[i].text) != key) continue;
    if (controls[i].kind == ControlKind::button) {
      press(state, i);
    } else {
      // A label's access key gives the focus to the control after it.
      size_t next = state->next_focus(i, 1);
      if (next > i) move_focus(state, next);
    }
    return;
  }
}

void edit(const StatePtr& state, EditKey key, uint8_t typed = 0) {
  if (!state->focus_is(ControlKind::text_box)) return;
  Control& box = state->controls[state->focus];
  TextBoxCaret& at = state->carets[state->focus];
  edit_text(box.text, at, key, typed);
  keep_caret_in_view(box.text, at, box.width);
  state->draw_control(state->focus);
  state->place_cursor();
}

void extended_key(const StatePtr& state, int scan_code) {
  if (scan_code == kShiftTabScan) {
    move_focus(state, state->next_focus(state->focus, -1));
    return;
  }
  for (const EditScan& edit_scan : kEditScans) {
    if (edit_scan.scan_code == scan_code) {
      edit(state, edit_scan.key);
      return;
    }
  }
  if (char key = alt_key(scan_code)) access(state, key);
}

void handle_key(const StatePtr& state, int byte) {
  if (byte == 0) {
    extended_key(state, getch());
  } else if (byte == kTab) {
    move_focus(state, state->next_focus(state->focus, 1));
  } else if (byte == kEnter || byte == kEsc) {
    if (state->form == nullptr) return;
    press(state, state->button_named(byte == kEnter ? state->form->default_button
                                                    : state->form->cancel_button));
  } else if (byte == kSpace && state->focus_is(ControlKind::button)) {
    press(state, state->focus);
  } else if (byte == kBackspace) {
    edit(state, EditKey::backspace);
  } else if (byte >= kSpace && byte != kDel) {
    edit(state, EditKey::type, static_cast<uint8_t>(byte));
  }
}

void handle_click(const StatePtr& state, platform::MouseEvent where) {
  const ScreenCell cell{where.x, where.y};
  for (size_t i = 0; i < state->controls.size(); ++i) {
    const Control& control = state->controls[i];
    if (!takes_focus(control) || !control_covers(state->area, control, cell)) continue;
    if (control.kind == ControlKind::button) {
      press(state, i);
      return;
    }
    // The caret goes where the click was in the text as the box showed it.
    size_t shown_from = i == state->focus ? state->carets[i].first_shown : 0;
    size_t offset = static_cast<size_t>(cell.column - cell_of(state->area, control, 0, 0).column);
    if (!move_focus(state, i)) return;
    state->carets[i] = TextBoxCaret{shown_from + offset, shown_from};
    keep_caret_in_view(control.text, state->carets[i], control.width);
    state->draw_control(i);
    state->place_cursor();
    return;
  }
}

void run_modal(const StatePtr& state) {
  state->visible = true;
  state->focus = state->next_focus(kNoFocus, 1);
  if (state->focus_is(ControlKind::text_box)) {
    const std::string& text = state->controls[state->focus].text;
    state->carets[state->focus] = TextBoxCaret{text.size(), 0};
  }
  state->draw_all();
  platform::set_mouse_reporting(true);
  auto& keys = platform::key_queue();
  while (state->visible) {
    platform::wait_for_key_or_mouse();
    if (!keys.empty()) {
      handle_key(state, getch());
    } else if (platform::MouseEvent event = keys.pop_mouse(); event.is_left_press()) {
      handle_click(state, event);
    }
  }
  platform::set_mouse_reporting(false);
}

}  // namespace

Form::Form(std::string caption, int top, int left, int width, int height, int background,
           int foreground)
    : state_(std::make_shared<State>()) {
  state_->form = this;
  state_->caption = std::move(caption);
  state_->area = FormArea{top, left, width, height, background & 0x0F, foreground & 0x0F};
}

Form::~Form() {
  state_->form = nullptr;
  state_->visible = false;
}

Control& Form::add(Control control) {
  state_->carets.emplace_back();
  return state_->controls.emplace_back(std::move(control));
}

Control& Form::control(std::string_view name) {
  for (Control& control : state_->controls) {
    if (control.name == name) return control;
  }
  throw std::out_of_range("The form \"" + state_->caption + "\" has no control named \"" +
                          std::string(name) + "\".");
}

void Form::show_modal() {
  StatePtr state = state_;  // outlives this Form if an event destroys it
  run_modal(state);
}

void Form::hide() { state_->visible = false; }

// cppcheck-suppress unusedFunction ; tests see the form hide itself
bool Form::visible() const { return state_->visible; }

}  // namespace forms
