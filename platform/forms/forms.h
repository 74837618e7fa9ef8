// A text-mode forms toolkit in the manner of the DOS forms packages: a modal
// form in a titled frame, labels, one-line text boxes and command buttons
// with access keys, drawn on the text console. Positions are (row, column)
// from 0: the form's on the 80 x 25 screen, a control's inside the form's
// inner area.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// A colour the toolkit chooses itself.
constexpr int kToolkitColour = -1;

enum class ControlKind { label, text_box, button };

struct Control {
  std::string name;
  ControlKind kind = ControlKind::label;
  int row = 0;
  int column = 0;
  int height = 1;
  int width = 1;
  int background = kToolkitColour;
  int foreground = kToolkitColour;
  // A label's or button's caption, where "&" marks the access key ("&&" is
  // an "&" shown), or a text box's text (bytes of the console's code page).
  std::string text;
  std::function<void()> on_click;       // buttons
  std::function<void()> on_lost_focus;  // text boxes
};

class Form {
 public:
  // A frame of the given outer size at (top, left) with the caption as its
  // title, in the given colours.
  Form(std::string caption, int top, int left, int width, int height, int background,
       int foreground);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Adds a control; the order of adding is the tab order (labels take no
  // focus).
  Control& add(Control control);
  // The control of that name, which must have been added.
  Control& control(std::string_view name);

  // A free text for the program's own use.
  std::string tag;
  // The names of the buttons that Enter and Esc press; none when empty.
  std::string default_button;
  std::string cancel_button;

  // Draws the form and runs it until it is hidden; the first control that
  // takes focus has it. May be called from inside an event of another form,
  // also of one that is hidden or destroyed in that event: its own run ends
  // once the event returns. Destroying a form unloads it.
  void show_modal();
  // Ends the modal run after the current event; the screen is not cleared.
  void hide();
  bool visible() const;

  // The toolkit's own: shared with a modal run, which outlives the form when
  // an event destroys it.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The modal input box, centred on the screen: a prompt, a title, a text box
// preset with the given text, OK and Cancel. OK returns the text, Cancel an
// empty one.
std::string input_box(std::string_view prompt, std::string_view title, std::string_view preset);

// The modal message box, centred on the screen: a prompt, a title and OK,
// which Enter and Esc press too.
void message_box(std::string_view prompt, std::string_view title);

}  // namespace forms
