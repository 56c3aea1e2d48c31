// The reports program's screen report and standings graph in a real terminal.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/league_state.h"
#include "data/file_definitions.h"
#include "data/system_file.h"
#include "data/system_record.h"
#include "machine/graphics.h"
#include "machine/scripted_console.h"
#include "reports/small_league.h"
#include "testkit/command.h"
#include "testkit/e2e_league.h"
#include "testkit/pty_rig.h"
#include "testkit/scripted.h"

namespace {

// A delivered league holding the small report league's franchises, players and plays, in week 3.
std::string ReportLeague(const testkit::TempDirectory& dir) {
  const std::string league = testkit::NewLeague(dir, "E2E LEAGUE");
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(league);
  machine::InstallScriptedPlatform();
  TheLeague = League{};
  SetUpFileDefinitions();
  EXPECT_TRUE(OpenSystemFile("SYSTEMP.DAT"));
  LoadLeagueSettings();
  LoadFranchises();
  CloseSystemFile();
  reportstest::BuildSmallLeague();
  TheLeague.LeagueName = "E2E LEAGUE";
  EXPECT_EQ(SaveSystemRecord().code, 0);
  CloseSystemFile();
  std::filesystem::current_path(back);
  return league;
}

testkit::PtyOptions InReports(const std::string& league, const char* graphics) {
  testkit::PtyOptions options = testkit::InLeague(league, {"S"});
  options.env = {{"ZORVALE_GRAPHICS", graphics}, {"ZORVALE_SOUND", "off"}};
  return options;
}

// From the main menu into the reports program, output to the screen, at its menu.
::testing::AssertionResult OpenReports(testkit::PtyRig& rig) {
  auto ok = rig.WaitForText("Select Option");
  if (!ok) return ok;
  rig.Type("H");
  rig.Key(VTERM_KEY_ENTER);
  ok = rig.WaitForText("Output To");
  if (!ok) return ok;
  rig.Type("S");
  rig.Key(VTERM_KEY_ENTER);
  return rig.WaitForText("F  Screen Report");
}

TEST(ReportsInTerminal, ScreenReportDownToOnePlayAndBack) {
  testkit::TempDirectory dir;
  const std::string league = ReportLeague(dir);
  testkit::PtyRig rig(InReports(league, "cells"));
  ASSERT_TRUE(OpenReports(rig));
  rig.Type("F");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Select Franchise"));
  EXPECT_TRUE(rig.ScreenHas("Bears                     22       2        24"));
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Bears               Strt 22 NStrt 2"));
  rig.Key(VTERM_KEY_ENTER);  // the report week, 2, is on the bar
  ASSERT_TRUE(rig.WaitForText("Bears  Wk: 02  Start: 15  NStart: 2"));
  EXPECT_TRUE(rig.ScreenHas("Rice Jerry"));
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Anderson Morten K  Wk: 02 Strt: No  Pnts: 2"));
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("***  ZOR Scoring Play  ***"));
  EXPECT_TRUE(rig.ScreenHas("Yards.: 45"));
  EXPECT_TRUE(rig.ScreenHas("NFL Team: New Orlean"));
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("ZOR Scoring Play"); }, "the play's record closed"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("ENTER=Select Player"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("ENTER=Select Week"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("ENTER=Select Team"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("F  Screen Report"));
  EXPECT_FALSE(rig.ScreenHas("Select Franchise"));
}

// "C Franchise Standings", then its "A Graph of Season Standings".
void ShowGraph(testkit::PtyRig& rig) {
  rig.Type("C");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Graph of Season Standings"));
  rig.Type("A");
  rig.Key(VTERM_KEY_ENTER);
}

TEST(ReportsInTerminal, StandingsGraphInCellsHasReadableText) {
  testkit::TempDirectory dir;
  const std::string league = ReportLeague(dir);
  testkit::PtyRig rig(InReports(league, "cells"));
  ASSERT_TRUE(OpenReports(rig));
  ShowGraph(rig);
  ASSERT_TRUE(rig.WaitForText("SEASON    STANDINGS"));
  ASSERT_TRUE(rig.WaitForQuiet());
  EXPECT_TRUE(rig.ScreenHas("FRANCHISE   NAMES"));
  for (const char* name : {"Bears", "Aces", "Colts"}) EXPECT_TRUE(rig.ScreenHas(name)) << name << "\n" << rig.Dump();
  for (const char* value : {"0", "10", "20", "30"}) EXPECT_TRUE(rig.ScreenHas(value)) << value;
  // Left-to-right in the order of the standings.
  int bears = 0, aces = 0, colts = 0;
  for (int r = 1; r <= 25; ++r) {
    const std::string row = rig.RowText(r);
    if (row.find("Bears") != std::string::npos) bears = static_cast<int>(row.find("Bears")), aces = static_cast<int>(row.find("Aces")), colts = static_cast<int>(row.find("Colts"));
  }
  EXPECT_LT(bears, aces);
  EXPECT_LT(aces, colts);
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Graph of Season Standings"));
  EXPECT_FALSE(rig.ScreenHas("FRANCHISE   NAMES"));
}

TEST(ReportsInTerminal, StandingsGraphAsSixelDecodesToTheFramePicture) {
  testkit::TempDirectory dir;
  const std::string league = ReportLeague(dir);
  testkit::PtyRig rig(InReports(league, "sixel"));
  ASSERT_TRUE(OpenReports(rig));
  rig.ResetReceived();
  ShowGraph(rig);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.Received().find("\x1b\\\x1b" "8") != std::string::npos; }, "a whole image"));
  const std::string out = rig.Received();
  const size_t start = out.find("\x1bP");
  ASSERT_NE(start, std::string::npos);
  const size_t end = out.find("\x1b\\", start);
  ASSERT_NE(end, std::string::npos);
  dir.Write("graph.six", out.substr(start, end + 2 - start));
  std::string output;
  ASSERT_EQ(testkit::RunCommand("sixel2png -i " + dir.path() + "/graph.six -o " + dir.path() + "/graph.png", output), 0)
      << output;
  // The console scales the 640 x 480 frame onto the 80 x 25 cells it covers (8 x 16 pixels each,
  // in whole six-pixel sixel bands): the full width, and the height of the screen.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path() + "/graph.png").c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(image.width, 640u);
  EXPECT_GE(image.height, 400u - 16);
  EXPECT_LE(image.height, 400u);
  // The picture is the chart: the first bar's light blue and the second's light red fill a
  // good part of their slots (the Bears' 22 and the Aces' 16 points on an axis from 0 to 30).
  auto count = [&](Rgb colour, int x0, int x1) {
    int n = 0;
    for (png_uint_32 y = 0; y < image.height; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 3;
        if (std::abs(rgb[i] - colour.r) < 40 && std::abs(rgb[i + 1] - colour.g) < 40 && std::abs(rgb[i + 2] - colour.b) < 40) ++n;
      }
    return n;
  };
  const auto& dos = DosColours();
  const int blue = count(dos[9], 60, 180), red = count(dos[12], 180, 300);
  EXPECT_GT(blue, 3000);
  EXPECT_GT(red, 2000);
  EXPECT_GT(blue, red);
  EXPECT_LT(count(dos[9], 420, 540), 100) << "the empty fourth slot";
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Graph of Season Standings"));
}

// zorvale --png FILE, without a terminal: the league's standings graph as PNG pages.
TEST(StandingsPng, WrittenFromTheCommandLine) {
  testkit::TempDirectory dir;
  const std::string league = ReportLeague(dir);
  std::string output;
  const std::string zorvale = std::string(ZORVALE_BINARY_DIR) + "/zorvale";
  ASSERT_EQ(testkit::RunCommand("cd " + league + " && " + zorvale + " --png " + dir.path() + "/graph.png </dev/null", output),
            0)
      << output;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path() + "/graph.png").c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  png_image_free(&image);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/graph-2.png"));
  // Outside a league it says so and writes nothing.
  EXPECT_NE(testkit::RunCommand("cd " + dir.path() + " && " + zorvale + " --png none.png", output), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/none.png"));
}

}  // namespace
