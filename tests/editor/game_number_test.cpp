#include <gtest/gtest.h>

#include "editor/setup.h"

namespace {

struct AnswerCase {
  const char* answer;
  double number;
};

// clang-format off
const AnswerCase kAnswers[] = {
    {"INDEX", 0},  {"", 0},        {"12", 12},     {"  7 games", 7}, {"3abc", 3},
    {"2.5", 2},    {"3.5", 4},     {"-1.5", -2},   {"+4.49", 4},     {".6", 1},
    {"1e2", 100},  {"1D1X", 10},   {"2E", 2},      {"-", 0},         {".", 0},
    {"0x10", 0},   {"nan", 0},     {"inf", 0},
};
// clang-format on

TEST(GameNumberTest, LeadingNumericPartToTheNearestWholeNumberTiesToEven) {
  for (const AnswerCase& c : kAnswers) {
    EXPECT_EQ(qzedit::GameNumber(c.answer), c.number) << '"' << c.answer << '"';
  }
}

}  // namespace
