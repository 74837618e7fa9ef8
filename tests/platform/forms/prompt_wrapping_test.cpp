#include "forms/prompt_wrapping.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

using Lines = std::vector<std::string>;

TEST(PromptWrapping, BreaksAtSpacesWithinTheWidth) {
  EXPECT_EQ(wrap_prompt("Hit [ENTER] to edit the index.", 12),
            (Lines{"Hit [ENTER]", "to edit the", "index."}));
}

TEST(PromptWrapping, CutsAWordLongerThanALine) {
  EXPECT_EQ(wrap_prompt("a abcdefgh b", 4), (Lines{"a", "abcd", "efgh", "b"}));
}

TEST(PromptWrapping, EmptyPromptHasNoLines) { EXPECT_TRUE(wrap_prompt("  ", 10).empty()); }

}  // namespace
}  // namespace forms
