// The fixture of the VGA tests: a fresh program state in VGA mode on the
// headless display, given back in text mode.
#pragma once

#include "dos/bgi.h"
#include "mapgen/globals.h"
#include "pc/graphics_adapter.h"
#include "test_support.h"

namespace mapgen_test {

class VgaTest : public MapgenTest {
 protected:
  void SetUp() override {
    MapgenTest::SetUp();
    mapgen::qz.vid_typ = 'V';
  }
  void TearDown() override {
    if (platform::graphics_adapter().mode != platform::VideoMode::text) closegraph();
    MapgenTest::TearDown();
  }
};

}  // namespace mapgen_test
