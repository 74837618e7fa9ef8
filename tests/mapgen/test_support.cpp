#include "test_support.h"

#include "mapgen/globals.h"

namespace mapgen_test {

void MapgenTest::SetUp() {
  MachineTest::SetUp();
  mapgen::qz = {};
}

}  // namespace mapgen_test
