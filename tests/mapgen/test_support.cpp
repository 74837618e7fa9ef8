#include "test_support.h"

#include "console.h"
#include "globals.h"
#include "headless_presenter.h"

namespace mapgen_test {

void MapgenTest::SetUp() {
  scratch_.emplace("qzmapgen-test");
  mapgen::qz = {};
  platform::use_headless_display();
  textcolor(7);
}

void MapgenTest::TearDown() { scratch_.reset(); }

}  // namespace mapgen_test
