#include <gtest/gtest.h>

#include "scripted_form.h"

namespace forms_test {
namespace {

const char kPrompt[] =
    "Hit [ENTER] to edit the Player-Game Index (this determines which players are in which "
    "games).";

struct AnswerCase {
  const char* name;
  std::string keys;
  std::string answer;
};

class InputBoxAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(InputBoxAnswers, GivesTheTextOnOkAndNothingOnCancel) {
  play({keys(GetParam().keys)});
  EXPECT_EQ(forms::input_box(kPrompt, "Edit players in which game?", "INDEX"), GetParam().answer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, InputBoxAnswers, testing::Values(
  AnswerCase{"EnterIsOk", "\r", "INDEX"},
  AnswerCase{"AltOIsOk", kAltO, "INDEX"},
  AnswerCase{"TypedThenOk", kBackspace + kBackspace + kBackspace + kBackspace + kBackspace + "12\r",
             "12"},
  AnswerCase{"EscIsCancel", "3\x1b", ""},
  AnswerCase{"AltCIsCancel", kAltC, ""},
  AnswerCase{"SpaceOnCancel", kTab + kTab + " ", ""},
  AnswerCase{"SpaceOnOk", kTab + " ", "INDEX"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(InputBox, IsCentredWithTitlePromptAndPreset) {
  play({look([](const platform::TextScreen& screen) {
          // 60 x 11 at row 7, column 10 (from 0).
          EXPECT_EQ(screen.at(11, 8).ch, 201);
          EXPECT_EQ(screen.at(70, 18).ch, 188);
          EXPECT_EQ(text_at(screen, 26, 8, 29), " Edit players in which game? ");
          EXPECT_EQ(text_at(screen, 13, 10, 11), "Hit [ENTER]");
          EXPECT_EQ(text_at(screen, 13, 11, 10), "determines");
          EXPECT_EQ(text_at(screen, 13, 13, 6), "INDEX ");
          EXPECT_EQ(screen.cursor_column, 18);
          EXPECT_EQ(screen.cursor_row, 13);
        }),
        keys("\r")});
  forms::input_box(kPrompt, "Edit players in which game?", "INDEX");
}

TEST(InputBox, ClickOnOk) {
  play({keys("!"), click(31, 16)});
  EXPECT_EQ(forms::input_box("Name?", "Ask", "x"), "x!");
}

}  // namespace
}  // namespace forms_test
