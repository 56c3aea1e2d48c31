// Draft night in a terminal: a snake draft of four franchises for three rounds on the delivered
// roster, one pick taken back with F2, a new player added with Insert and drafted; then the weekly
// records in PLAYERS.DAT, read through the file layer, and the indexes, read by Perl's XBase.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "roster/roster_records.h"
#include "testkit/e2e_league.h"
#include "testkit/league_fixture.h"
#include "testkit/xbase_reader.h"

namespace {

using testkit::InLeagueFiles;

// Index 1 entries whose keys begin with the prefix: ("name/position", franchise) of each record.
std::vector<std::pair<std::string, int>> Listed(const std::string& prefix) {
  std::vector<std::pair<std::string, int>> out;
  std::string key;
  int32_t no = 0;
  if (!FindKey(PlayersFile, PlayersByRosterName, prefix, key, no)) return out;
  do {
    if (key.compare(0, prefix.size(), prefix) != 0) break;
    std::string r;
    if (ReadRecord(PlayersFile, no, r))
      out.push_back({GetField(r, PlayersFile, PlayerNameField) + "/" + GetField(r, PlayersFile, PlayerPositionField),
                     int(TextValue(GetField(r, PlayersFile, PlayerFranchiseField)))});
  } while (NextKey(PlayersFile, PlayersByRosterName, key, no));
  return out;
}

class DraftNightE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testkit::NewLeagueWithRoster(dir, "Draft League", league));
    InLeagueFiles(league, [&] {
      LoadLeagueSettings();
      LoadFranchises();
      LoadPositions();
      const char* names[] = {"Bears", "Lions", "Packers", "Vikings"};
      for (int f = 1; f <= 4; ++f) TheLeague.FranchiseNames[size_t(f)] = names[f - 1];
      TheLeague.FranchiseCount = 4;
      TheLeague.DraftOrder = "2";
      TheLeague.SuppressWarnings = "1";
      TheLeague.CurrentWeek = Week{1};
      ASSERT_EQ(SaveSystemRecord().code, 0);
      ASSERT_EQ(WriteSystemText(LatestWeekPos, "01").code, 0);
      for (const auto& [name, f] : Listed("000  ")) {
        available.push_back(name);
        if (available.size() == 8) break;
      }
    });
  }
  void Pick(testkit::PtyRig& rig) {
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText("F1=Next Pick"));
  }
  void Next(testkit::PtyRig& rig, int round, int pick) {
    rig.FunctionKey(1);
    const std::string round_ = "CURRENT ROUND " + PadRight(std::to_string(round), 2);
    const std::string pick_ = "CURRENT PICK " + PadRight(std::to_string(pick), 2);
    ASSERT_TRUE(rig.WaitFor(
        [&] {
          const std::string row = rig.RowText(7);
          return row.find(round_) != std::string::npos && row.find(pick_) != std::string::npos;
        },
        round_ + " " + pick_));
    ASSERT_TRUE(rig.WaitForText("=Draft Player"));
  }
  testkit::TempDirectory dir;
  std::string league;
  std::vector<std::string> available;  // the first available players in name order
};

TEST_F(DraftNightE2e, SnakeDraftWithAPickTakenBackAndANewPlayer) {
  ASSERT_EQ(available.size(), 8u);
  testkit::PtyRig rig(testkit::InLeague(league, {"S"}));
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  rig.Type("B");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Select Drafting Method"));
  rig.Type("A");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  ASSERT_TRUE(rig.WaitForText("CURRENT ROUND 1"));

  // Round 1: 1, 2, 3, 4, each taking the first available player.
  const int order[] = {1, 2, 3, 4, 4, 3, 2, 1, 1, 2, 3, 4};
  for (int k = 0; k < 4; ++k) {
    Pick(rig);
    Next(rig, k < 3 ? 1 : 2, order[k + 1]);
  }
  // Round 2, the Vikings again: the first pick is taken back, the next player drafted instead.
  Pick(rig);
  rig.FunctionKey(2);
  ASSERT_TRUE(rig.WaitForText("=Draft Player"));
  ASSERT_TRUE(rig.WaitForText("Fran:  Vikings"));
  rig.Key(VTERM_KEY_DOWN);
  rig.WaitForQuiet(100);
  Pick(rig);
  Next(rig, 2, 3);
  // The Packers draft a player added on the spot.
  rig.Key(VTERM_KEY_INS);
  ASSERT_TRUE(rig.WaitForText("ENTER NEW AVAILABLE PLAYER"));
  for (const char* field : {"zorvale", "zed", "4", "seattle", "9999"}) {
    rig.Type(field);
    rig.Key(VTERM_KEY_ENTER);
    rig.WaitForQuiet(60);
  }
  rig.Key(VTERM_KEY_END);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("ENTER NEW AVAILABLE PLAYER"); }, "the form closed"));
  ASSERT_TRUE(rig.WaitForText("ZORVALE, Zed"));
  Pick(rig);
  Next(rig, 2, 2);
  // The rest of round 2 and round 3.
  for (int k = 6; k < 12; ++k) {
    Pick(rig);
    if (k < 11) Next(rig, k < 7 ? 2 : 3, order[k + 1]);
  }
  rig.FunctionKey(1);
  ASSERT_TRUE(rig.WaitForText("CURRENT ROUND 4"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("Select Drafting Method"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(league) / "PLAYERS.IXB")) << "the picks' keys wait";
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  // Back at the menu, the picks' keys are forced, and their mark went with it.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(league) / "PLAYERS.IXB"));
  rig.Type("X");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForExit());

  InLeagueFiles(league, [&] {
    // Every franchise holds three players of week 1, each also held in his base record.
    std::map<int, int> perFranchise;
    std::map<std::string, int> holder;
    for (const auto& [name, f] : Listed("011")) {
      ++perFranchise[f];
      EXPECT_TRUE(holder.emplace(name, f).second) << name << " drafted twice";
    }
    EXPECT_EQ(perFranchise, (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    std::set<std::string> held;
    for (const auto& [name, f] : Listed("001  ")) held.insert(name);
    std::set<std::string> drafted;
    for (const auto& [name, f] : holder) drafted.insert(name);
    EXPECT_EQ(held, drafted);
    // Round 1 in name order; the taken-back player is available again; the new one a Packer.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(holder[available[size_t(k)]], k + 1) << available[size_t(k)];
    EXPECT_EQ(holder.count(available[4]), 0u) << available[4];
    EXPECT_EQ(holder[available[5]], 4) << available[5];
    EXPECT_EQ(holder["ZORVALE, Zed/04"], 3);
    bool back = false;
    for (const auto& [name, f] : Listed("000  ")) back = back || name == available[4];
    EXPECT_TRUE(back);

    // The indexes, walked by Perl's XBase reader, hold exactly the keys of the live records.
    if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase not installed";
    const int32_t count = testkit::CountOf(PlayersFile);
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) {
      std::multiset<std::string> expected;
      for (int32_t n = 1; n <= count; ++n) {
        std::string rec;
        if (!ReadRecord(PlayersFile, n, rec) || RecordDeleted(rec)) continue;
        expected.insert(xbase::Hex(BuildKey(PlayersFile, i, rec)) + " " + std::to_string(n));
      }
      EXPECT_EQ(FlushAllIndexes(), 0);
      std::multiset<std::string> read;
      std::istringstream lines(xbase::ReadIndex(std::filesystem::absolute(IndexFileName(PlayersFile, i)).string()));
      for (std::string line; std::getline(lines, line);) read.insert(line);
      EXPECT_EQ(read, expected) << "index " << i;
    }
  });
}

}  // namespace
