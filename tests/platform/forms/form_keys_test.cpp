// Keys in a form: editing a text box, the tab order and the access keys.
#include <gtest/gtest.h>

#include <random>

#include "scripted_form.h"

namespace forms_test {
namespace {

class FormKeys : public testing::Test {
 protected:
  FormKeys() : form(make_sample_form(events)) {}

  // Plays the keys, then Alt+O, and gives the sysop name box's text.
  std::string typed(const std::string& bytes) {
    play({keys(bytes), keys(kAltO)});
    form->show_modal();
    return form->control("SysOpName").text;
  }

  Events events;
  std::unique_ptr<forms::Form> form;
};

struct TypingCase {
  const char* name;
  std::string keys;
  std::string text;
};

class FormTyping : public FormKeys, public testing::WithParamInterface<TypingCase> {};

TEST_P(FormTyping, EditsTheFocusedTextBox) { EXPECT_EQ(typed(GetParam().keys), GetParam().text); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, FormTyping, testing::Values(
  TypingCase{"Letters", "Joe", "Joe"},
  TypingCase{"Backspace", "Joe" + kBackspace, "Jo"},
  TypingCase{"LeftAndType", "Jo" + kLeft + "e", "Jeo"},
  TypingCase{"HomeAndDelete", "Joe" + kHome + kDelete, "oe"},
  TypingCase{"EndAfterHome", "oe" + kHome + "J" + kEnd + "!", "Joe!"},
  TypingCase{"RightPastTheEnd", "Jo" + kLeft + kRight + kRight + "e", "Joe"},
  TypingCase{"SpaceIsTyped", "Jo e", "Jo e"},
  TypingCase{"CodePageBytes", "\x84\x94", "\x84\x94"},
  TypingCase{"EnterAndEscDoNothing", "J\r\x1bo", "Jo"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FormKeys, LongTextScrollsSidewaysAndBack) {
  const std::string name = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters in 25 cells
  play({keys(name), look([](const platform::TextScreen& screen) {
          EXPECT_EQ(text_at(screen, kSysOpNameColumn, kSysOpNameRow, 25),
                    "ghijklmnopqrstuvwxyz0123 ");
          EXPECT_EQ(screen.cursor_column, kSysOpNameColumn + 24);
        }),
        keys(kHome), look([](const platform::TextScreen& screen) {
          EXPECT_EQ(text_at(screen, kSysOpNameColumn, kSysOpNameRow, 25),
                    "abcdefghijklmnopqrstuvwxy");
          EXPECT_EQ(screen.cursor_column, kSysOpNameColumn);
        }),
        keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(form->control("SysOpName").text, name);  // no limit on the length typed
}

// The order of the table, labels skipped, wrapping at both ends.
TEST_F(FormKeys, TabAndShiftTabFollowTheTabOrder) {
  std::string tabs;
  for (int i = 0; i < 7; ++i) tabs += kTab;  // round to the first box
  play({keys(tabs + "a" + kShiftTab + kShiftTab + " "), keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(form->control("SysOpName").text, "a");
  // Shift+Tab from the first box wraps to Unit Edit, then Player Edit, which Space presses.
  EXPECT_EQ(events.log, (std::vector<std::string>{"SysOpName lost focus", "BBSName lost focus",
                                                  "SysOpName lost focus", "Player Edit", "OK"}));
}

TEST_F(FormKeys, AltWithALabelsKeyFocusesTheTextBoxAfterIt) {
  play({keys(kAltB + "bbs" + kAltS + "sysop"), keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(form->control("BBSName").text, "bbs");
  EXPECT_EQ(form->control("SysOpName").text, "sysop");
}

TEST_F(FormKeys, AltWithAButtonsKeyPressesIt) {
  play({keys(kAltM + kAltP + kAltU + kAltC)});
  form->show_modal();
  EXPECT_EQ(events.log, (std::vector<std::string>{"SysOpName lost focus", "Map Edit", "Player Edit",
                                                  "Cancel"}));
  EXPECT_EQ(form->tag, "ABORT");
}

TEST_F(FormKeys, SpacePressesTheFocusedButton) {
  play({keys(kTab + kTab + kTab + " ")});
  form->show_modal();
  EXPECT_EQ(form->tag, "ABORT");
}

// Enter and Esc are not OK and Cancel here: the form is still shown after
// them, and only Alt+O ends it.
TEST_F(FormKeys, EnterAndEscOnAButtonDoNothing) {
  play({keys(kTab + kTab + "\r\x1b"),
        look([this](const platform::TextScreen&) { EXPECT_TRUE(form->visible()); }), keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"SysOpName lost focus", "BBSName lost focus", "OK"}));
}

// Held keys or a paste: all of it reaches the box.
TEST_F(FormKeys, BurstOfTenThousandBytesIsTyped) {
  std::string burst;
  for (int i = 0; i < 10000; ++i) burst += static_cast<char>('a' + i % 26);
  EXPECT_EQ(typed(burst), burst);
}

TEST_F(FormKeys, RandomBytesNeverBreakTheForm) {
  std::mt19937 random(7);
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>(random() & 0xFF);
  // Alt+O, twice in case the noise ends inside an extended key.
  play({keys(noise), keys(kAltO), keys(kAltO), keys(kAltO)});
  form->show_modal();
  EXPECT_FALSE(form->visible());
}

}  // namespace
}  // namespace forms_test
