// League data for tests, built with the program's own data layer: the file definitions, an empty
// system file, the reference tables and a few franchises; tables created with all their indexes;
// players, weekly records and plays added with their index entries in one call each.
//
//   class MyTest : public testkit::LeagueTest {};
//   TEST_F(MyTest, ...) {
//     ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
//     testkit::AddPlayer(testkit::Player("Elway John").Position(1).Team("Denver"));
//     testkit::AddPlayer(testkit::Player("Elway John").Position(1).OnRoster(2, 1).Starter());
//   }
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testkit/scripted.h"

namespace testkit {

// Sets up the file definitions (the week play table for week), creates an empty SYSTEMP.DAT and
// keeps it open, sets the reference tables, CurrentWeek and LatestWeek to week.
void StartLeagueData(const std::string& week = "01");
// Closes every table and index and the system file.
void StopLeagueData();
// FranchiseNames 1..n and FranchiseCount.
void SetFranchises(const std::vector<std::string>& names);

// The table's record count; a count that cannot be read fails the test.
int32_t CountOf(int fileNo);

// Creates the table and all its indexes, left open (so adding records is quick).
bool CreateTableWithIndexes(int fileNo);
// Writes a new record (record number 0) and adds its index entries; the record number, 0 on failure.
int32_t AddRecord(int fileNo, const std::string& record);
// A POINTS record as set-up writes it: the position and play type by number (two digits) and by
// their code and name in TheLeague, the yardage range, the points, a fresh suffix.
std::string PointRuleRecord(int position, int playType, const std::string& lower, const std::string& upper,
                            const std::string& points);

// A PLAYERS record. Numbers are written with two digits; franchise 0 leaves the field blank;
// an empty positionCode takes the code of positionNo.
struct PlayerFields {
  std::string name;
  int positionNo = 1;
  std::string nflTeam;
  std::string jersey;
  int franchise = 0;
  char rosterStatus = '0';
  int week = 0;
  std::string weekPoints;
  bool starter = false;
  int waivedBy = 0;
  int actionWeek = 0;
  std::string positionCode;

  PlayerFields& Position(int n) { positionNo = n; return *this; }
  PlayerFields& Code(std::string c) { positionCode = std::move(c); return *this; }
  PlayerFields& Team(std::string t) { nflTeam = std::move(t); return *this; }
  PlayerFields& Jersey(std::string j) { jersey = std::move(j); return *this; }
  PlayerFields& Franchise(int f) { franchise = f; return *this; }
  PlayerFields& Status(char s) { rosterStatus = s; return *this; }
  PlayerFields& Week(int w) { week = w; return *this; }
  PlayerFields& Points(std::string p) { weekPoints = std::move(p); return *this; }
  PlayerFields& Starter(bool on = true) { starter = on; return *this; }
  PlayerFields& WaivedBy(int f) { waivedBy = f; return *this; }
  PlayerFields& ActionWeek(int w) { actionWeek = w; return *this; }
  // A weekly record of the week on the franchise's active roster (status "1").
  PlayerFields& OnRoster(int f, int w) { franchise = f; rosterStatus = '1'; week = w; return *this; }
};
// A base record (week "00", available) of the player, to be changed with the setters.
inline PlayerFields Player(std::string name) {
  PlayerFields p;
  p.name = std::move(name);
  return p;
}
std::string PlayerRecord(const PlayerFields& p);
int32_t AddPlayer(const PlayerFields& p);

// A record of PLAYS or a week play table.
struct PlayFields {
  std::string name;
  int positionNo = 1;
  std::string nflTeam;
  std::string jersey;
  int playType = 1;
  std::string yards;
  std::string points;
  int week = 0;  // 0: blank (as converted from an update file)
  bool scored = true;
  std::string positionCode;

  PlayFields& Position(int n) { positionNo = n; return *this; }
  PlayFields& Code(std::string c) { positionCode = std::move(c); return *this; }
  PlayFields& Team(std::string t) { nflTeam = std::move(t); return *this; }
  PlayFields& Jersey(std::string j) { jersey = std::move(j); return *this; }
  PlayFields& Type(int t) { playType = t; return *this; }
  PlayFields& Yards(std::string y) { yards = std::move(y); return *this; }
  PlayFields& Points(std::string p) { points = std::move(p); return *this; }
  PlayFields& Week(int w) { week = w; return *this; }
  PlayFields& Scored(bool on) { scored = on; return *this; }
};
inline PlayFields Play(std::string name) {
  PlayFields p;
  p.name = std::move(name);
  return p;
}
std::string PlayRecord(int fileNo, const PlayFields& p);
int32_t AddPlay(int fileNo, const PlayFields& p);

// The scripted platform with a fresh screen toolkit (no windows, colour tables, no mouse) and the
// league data of StartLeagueData.
class LeagueTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testkit
