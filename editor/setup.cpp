#include "editor/setup.h"

#include <cstdlib>
#include <string>

#include "editor/brush_rounding.h"
#include "editor/globals.h"
#include "editor/map_editor.h"
#include "editor/sysop_record.h"
#include "editor/upper_case.h"
#include "forms/forms.h"
#include "pc/colour_numbers.h"

namespace qzedit {

namespace {

using forms::ControlKind;
using forms::kToolkitColour;
using platform::colours::kBlack;
using platform::colours::kBlue;
using platform::colours::kCyan;
using platform::colours::kDarkGrey;
using platform::colours::kLightBlue;
using platform::colours::kLightCyan;
using platform::colours::kLightGrey;

struct ControlDesign {
  const char* name;
  ControlKind kind;
  int row;
  int column;
  int height;
  int width;
  int background;
  int foreground;
  const char* text;
  void (*on_click)();
  void (*on_lost_focus)();
};

// In tab order. Unit Edit has no procedure: pressing it does nothing.
// clang-format off
const ControlDesign kSetupControls[] = {
  // name        kind                  row col  h   w  back        text colour     text            click             lost focus
  {"Label1",     ControlKind::label,     1,  1, 1, 25, kBlue,      kLightCyan,     "&SysOp Name:",  nullptr,          nullptr},
  {"SysOpName",  ControlKind::text_box,  2,  1, 1, 25, kBlack,     kLightCyan,     "",              nullptr,          SysOpName_LostFocus},
  {"Label2",     ControlKind::label,     4,  1, 1, 25, kBlue,      kLightCyan,     "&BBS Name:",    nullptr,          nullptr},
  {"BBSName",    ControlKind::text_box,  5,  1, 1, 25, kBlack,     kLightCyan,     "",              nullptr,          BBSName_LostFocus},
  {"OkBtn",      ControlKind::button,   10,  3, 3,  8, kCyan,      kToolkitColour, "&OK",           OkBtn_Click,      nullptr},
  {"CancelBtn",  ControlKind::button,   10, 16, 3,  8, kCyan,      kToolkitColour, "&Cancel",       CancelBtn_Click,  nullptr},
  {"MapEdit",    ControlKind::button,    2, 29, 3, 13, kLightBlue, kToolkitColour, "&Map Edit",     MapEdit_Click,    nullptr},
  {"PlayerEdit", ControlKind::button,    6, 29, 3, 13, kDarkGrey,  kToolkitColour, "&Player Edit",  PlayerEdit_Click, nullptr},
  {"UnitEdit",   ControlKind::button,   10, 29, 3, 13, kDarkGrey,  kToolkitColour, "&Unit Edit",    nullptr,          nullptr},
};
// clang-format on

constexpr int kFormTop = 3;
constexpr int kFormLeft = 21;
constexpr int kFormWidth = 45;
constexpr int kFormHeight = 16;
constexpr int kFormBackground = kLightGrey;
constexpr int kFormTextColour = kBlack;

forms::Control MakeControl(const ControlDesign& design) {
  forms::Control control;
  control.name = design.name;
  control.kind = design.kind;
  control.row = design.row;
  control.column = design.column;
  control.height = design.height;
  control.width = design.width;
  control.background = design.background;
  control.foreground = design.foreground;
  control.text = design.text;
  if (design.on_click != nullptr) control.on_click = design.on_click;
  if (design.on_lost_focus != nullptr) control.on_lost_focus = design.on_lost_focus;
  return control;
}

void UpperCaseBox(const char* name) {
  forms::Control& box = state.Setup->control(name);
  box.text = UpperCaseText(box.text);
}

// A visit that could not load the map brings the names back as they were
// typed, not as they would be stored.
void VisitMapEditor() {
  const std::string sysop_name = state.Setup->control("SysOpName").text;
  const std::string bbs_name = state.Setup->control("BBSName").text;
  UnloadSetupForm();
  const bool visited = RunMapEditor();
  LoadSetupForm();
  if (visited) {
    SetSetupNames();
    return;
  }
  state.Setup->control("SysOpName").text = sysop_name;
  state.Setup->control("BBSName").text = bbs_name;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsSign(char ch) { return ch == '+' || ch == '-'; }
bool IsPoint(char ch) { return ch == '.'; }
bool IsBlank(char ch) { return ch == ' '; }
bool IsExponentLetter(char ch) { return ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd'; }

// The longest prefix that reads as a number the way BASIC's VAL reads one:
// blanks, a sign, digits with a decimal point, an exponent after E or D.
std::string LeadingNumberText(std::string_view text) {
  size_t at = 0;
  auto next_is = [&](bool (*accepts)(char)) { return at < text.size() && accepts(text[at]); };
  auto take_while = [&](std::string& into, bool (*accepts)(char)) {
    size_t taken = 0;
    for (; next_is(accepts); ++taken) into += text[at++];
    return taken;
  };
  while (next_is(IsBlank)) ++at;
  std::string mantissa;
  if (next_is(IsSign)) mantissa += text[at++];
  size_t digits = take_while(mantissa, IsDigit);
  if (next_is(IsPoint)) {
    mantissa += text[at++];
    digits += take_while(mantissa, IsDigit);
  }
  if (digits == 0) return "";
  if (!next_is(IsExponentLetter)) return mantissa;
  ++at;
  std::string exponent = "e";
  if (next_is(IsSign)) exponent += text[at++];
  return take_while(exponent, IsDigit) > 0 ? mantissa + exponent : mantissa;
}

}  // namespace

void LoadSetupForm() {
  state.Setup = std::make_unique<forms::Form>("Setup", kFormTop, kFormLeft, kFormWidth, kFormHeight,
                                              kFormBackground, kFormTextColour);
  for (const ControlDesign& design : kSetupControls) state.Setup->add(MakeControl(design));
  state.map_editor_visit_pending = false;
}

void UnloadSetupForm() { state.Setup.reset(); }

void SetSetupNames() {
  state.Setup->control("SysOpName").text = NameFieldText(state.SysopRecord, SysopNameField);
  state.Setup->control("BBSName").text = NameFieldText(state.SysopRecord, BbsNameField);
}

void ShowSetupModally() {
  state.Setup->show_modal();
  while (state.map_editor_visit_pending) {
    VisitMapEditor();
    state.Setup->show_modal();
  }
}

void OkBtn_Click() { state.Setup->hide(); }

void CancelBtn_Click() {
  state.Setup->tag = kAbortTag;
  state.Setup->hide();
}

void SysOpName_LostFocus() { UpperCaseBox("SysOpName"); }

void BBSName_LostFocus() { UpperCaseBox("BBSName"); }

void MapEdit_Click() {
  StoreNameField(state.SysopRecord, SysopNameField, state.Setup->control("SysOpName").text);
  StoreNameField(state.SysopRecord, BbsNameField, state.Setup->control("BBSName").text);
  state.Setup->hide();
  state.map_editor_visit_pending = true;
}

// The player-game index has no editor yet: the answer is read as a game
// number and goes no further.
void PlayerEdit_Click() {
  std::string answer = forms::input_box(
      "Hit [ENTER] to edit the Player-Game Index (this determines which players are in which "
      "games).",
      "Edit players in which game?", "INDEX");
  static_cast<void>(GameNumber(answer));
}

double GameNumber(std::string_view answer) {
  std::string number = LeadingNumberText(answer);
  return number.empty() ? 0.0 : round_half_even(std::strtod(number.c_str(), nullptr));
}

}  // namespace qzedit
