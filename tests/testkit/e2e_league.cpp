#include "testkit/e2e_league.h"

#include <cstdlib>
#include <fstream>
#include <utility>

namespace testkit {

std::string NewLeague(const TempDirectory& dir, const std::string& leagueName) {
  const std::string league = dir.path() + "/league";
  const std::string command = std::string(ZORVALE_BINARY_DIR) + "/zorvale --init " + league + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  if (!leagueName.empty()) {
    std::fstream sys(league + "/SYSTEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    sys.write(leagueName.data(), static_cast<std::streamsize>(leagueName.size()));
  }
  return league;
}

PtyOptions InLeague(const std::string& league, std::vector<std::string> args) {
  PtyOptions options;
  options.directory = league;
  options.args = std::move(args);
  return options;
}

::testing::AssertionResult CreateRosterAndShowMenu(PtyRig& rig) {
  auto ok = rig.WaitForText("The ZOR Will Now Create Your ZOR Roster");
  if (!ok) return ok;
  rig.FunctionKey(10);
  ok = rig.WaitForText("Ready To Re-Index PLAYER FILE");
  if (!ok) return ok;
  rig.Type("Y");
  rig.Key(VTERM_KEY_ENTER);
  return rig.WaitForText("Select Option");
}

}  // namespace testkit
