#include "forms/text_box_editing.h"

#include <gtest/gtest.h>

#include <vector>

namespace forms {
namespace {

struct EditCase {
  const char* name;
  std::string text;
  size_t caret;
  std::vector<EditKey> keys;
  std::string expected_text;
  size_t expected_caret;
};

std::string case_name(const testing::TestParamInfo<EditCase>& info) { return info.param.name; }

class TextBoxEditing : public testing::TestWithParam<EditCase> {};

TEST_P(TextBoxEditing, ChangesTextAndCaret) {
  const EditCase& edit = GetParam();
  std::string text = edit.text;
  TextBoxCaret at{edit.caret, 0};
  for (EditKey key : edit.keys) edit_text(text, at, key, 'x');
  EXPECT_EQ(text, edit.expected_text);
  EXPECT_EQ(at.caret, edit.expected_caret);
}

using enum EditKey;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, TextBoxEditing, testing::Values(
  EditCase{"TypeAtEnd",             "ab",  2, {type},             "abx",  3},
  EditCase{"TypeInTheMiddle",       "ab",  1, {type},             "axb",  2},
  EditCase{"BackspaceAtEnd",        "abc", 3, {backspace},        "ab",   2},
  EditCase{"BackspaceAtStart",      "abc", 0, {backspace},        "abc",  0},
  EditCase{"DeleteInTheMiddle",     "abc", 1, {del},              "ac",   1},
  EditCase{"DeleteAtEnd",           "abc", 3, {del},              "abc",  3},
  EditCase{"LeftStopsAtStart",      "ab",  1, {left, left},       "ab",   0},
  EditCase{"RightStopsAtEnd",       "ab",  1, {right, right},     "ab",   2},
  EditCase{"HomeThenType",          "ab",  2, {home, type},       "xab",  1},
  EditCase{"EndThenType",           "ab",  0, {end, type},        "abx",  3},
  EditCase{"CaretPastAShortenedText", "a", 5, {type},             "ax",   2}
), case_name);
// clang-format on

TEST(TextBoxScrolling, ScrollsAsLittleAsNeededToShowTheCaret) {
  std::string text(30, 'a');
  TextBoxCaret at{30, 0};
  keep_caret_in_view(text, at, 25);
  EXPECT_EQ(at.first_shown, 6u);  // characters 6..29 and the caret's empty cell
  at.caret = 10;
  keep_caret_in_view(text, at, 25);
  EXPECT_EQ(at.first_shown, 6u);
  at.caret = 2;
  keep_caret_in_view(text, at, 25);
  EXPECT_EQ(at.first_shown, 2u);
}

}  // namespace
}  // namespace forms
