// Chart tests: a scripted machine with the adapter a test names and the delivered fonts in the
// league directory.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/graphics.h"
#include "machine/video.h"
#include "reports/chart/chart_settings.h"
#include "testkit/scripted.h"

namespace charttest {

inline std::string DeliveredFile(const std::string& name) {
  return std::string(ZORVALE_BINARY_DIR) + "/share/zorvale/" + name;
}

class ChartTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    machine::ResetGraphics();
    for (const char* font : {"Helv8.GFN", "Helv12.GFN"})
      std::filesystem::copy_file(DeliveredFile(font), dir.path() + "/" + font);
  }
  void TearDown() override { machine::ResetGraphics(); }
  // ChartInit on a machine whose shell adapter code is `shellAdapter`.
  bool InitFor(int shellAdapter, bool herculesDriver = false) {
    keys().adapter_ = shellAdapter;
    keys().hercules_ = herculesDriver;
    machine::ForgetDetectedAdapter();
    return ChartInit();
  }
  const GraphicsFrame& Frame() { return *machine::DrawingGraphicsFrame(); }
};

}  // namespace charttest
