// Mouse clicks: on a button it is pressed, on a text box it has the focus
// and the caret where the click was, anywhere else nothing happens.
#include <gtest/gtest.h>

#include "scripted_form.h"

namespace forms_test {
namespace {

TEST(FormMouse, ClickOnAButtonPressesItAfterTheFocusLeftTheTextBox) {
  Events events;
  auto form = make_sample_form(events);
  play({click(kOkColumn + 7, kOkRow + 2)});  // the button's last cell
  form->show_modal();
  EXPECT_EQ(events.log, (std::vector<std::string>{"SysOpName lost focus", "OK"}));
}

TEST(FormMouse, ClickOnATextBoxPutsTheCaretThere) {
  Events events;
  auto form = make_sample_form(events);
  form->control("BBSName").text = "abcdef";
  play({click(kSysOpNameColumn + 2, kBbsNameRow), keys("X"), look([](const auto& screen) {
          EXPECT_EQ(screen.cursor_row, kBbsNameRow);
          EXPECT_EQ(screen.cursor_column, kSysOpNameColumn + 3);
        }),
        click(kSysOpNameColumn + 20, kBbsNameRow), keys("!"), keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(form->control("BBSName").text, "abXcdef!");  // past the end: at the end
}

TEST(FormMouse, ClickElsewhereDoesNothing) {
  Events events;
  auto form = make_sample_form(events);
  play({click(kInnerColumn + 2, kInnerRow + 1),  // a label
        click(22, 4),                            // the frame
        click(1, 1),                             // outside the form
        click(200, 90),                          // outside the screen
        keys("a"), keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(form->control("SysOpName").text, "a");
  EXPECT_EQ(events.log, (std::vector<std::string>{"SysOpName lost focus", "OK"}));
}

}  // namespace
}  // namespace forms_test
