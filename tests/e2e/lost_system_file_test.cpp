// The real program on a league whose SYSTEMP.DAT is gone or cut short while PLAYERS.DAT holds the
// roster: the loss is said, nothing is made, and the commands without a screen refuse too.
#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/e2e_league.h"

namespace {

namespace fs = std::filesystem;

TEST(LostSystemFile, IsSaidAndNothingIsMadeUnlessTheUserGoesOn) {
  testkit::TempDirectory dir;
  std::string league;
  ASSERT_TRUE(testkit::NewLeagueWithRoster(dir, "Lost League", league));
  const std::string whole = testkit::ReadFile(league + "/SYSTEMP.DAT");
  // An empty file, one of 10 bytes, and npos for no file at all. npos needs its own branch below,
  // as substr(0, npos) would write the whole file back.
  for (const size_t length : {size_t(0), size_t(10), std::string::npos}) {
    SCOPED_TRACE(length);
    fs::remove(league + "/SYSTEMP.DAT");
    // The path is relative to dir, where the league directory lies. An empty file counts as cut
    // short, not as missing.
    if (length != std::string::npos) dir.Write("league/SYSTEMP.DAT", whole.substr(0, length));
    testkit::PtyRig rig(testkit::InLeague(league, {"S"}));
    ASSERT_TRUE(rig.WaitForText(length == std::string::npos ? "SYSTEMP.DAT IS MISSING" : "IT IS CUT SHORT"))
        << rig.Dump();
    EXPECT_TRUE(rig.ScreenHas("PLAYERS.DAT HOLDS")) << rig.Dump();
    rig.FunctionKey(10);
    ASSERT_TRUE(rig.WaitForText("GO ON WITH THIS LEAGUE?"));
    rig.Key(VTERM_KEY_ENTER);  // the default, No
    int status = -1;
    ASSERT_TRUE(rig.WaitForExit(&status));
    // Takes in what the program wrote just before it ended, so that its last message can be found
    // on the screen.
    rig.Pump(50);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_TRUE(rig.ScreenHas("SYSTEMP.DAT is damaged or missing")) << rig.Dump();
    // A missing file stays missing and a short one stays; its size below shows that it was neither
    // filled up nor replaced.
    EXPECT_EQ(fs::exists(league + "/SYSTEMP.DAT"), length != std::string::npos);
    if (length != std::string::npos) {
      EXPECT_EQ(fs::file_size(league + "/SYSTEMP.DAT"), length);
    }

    const fs::path previous = fs::current_path();
    // The export works on the current directory, which is put back before the checks so that the
    // next pass starts from the same place.
    fs::current_path(league);
    std::string out;
    const int exported = testkit::RunZorvale({"--export", "out"}, out);
    fs::current_path(previous);
    EXPECT_EQ(exported, 1) << out;
    EXPECT_NE(out.find(length == std::string::npos ? "SYSTEMP.DAT is missing, yet PLAYERS.DAT holds"
                                                    : "SYSTEMP.DAT is cut short"),
              std::string::npos)
        << out;
    // The refusal has to come before the output folder is made.
    EXPECT_FALSE(fs::exists(league + "/out"));
  }
}

}  // namespace
