/*
 * Fills the data layer and the shared TheLeague with a small league for tests that run in one
 * process. StartLeagueData has to come first, because the record builders rely on the file
 * definitions and take position codes and play type names from the reference tables. Then a table
 * is created with its indexes, and the builders turn a struct into a record that AddRecord writes
 * and indexes. A failed creation, write or key entry is reported as a test failure on the spot,
 * and the caller gets false or 0.
 */
#include "testkit/league_fixture.h"


#include "base/text.h"
#include "data/file_access.h"
#include "data/write_pass.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "base/league_state.h"
#include "ui/windows.h"
#include "testkit/screen_toolkit.h"

namespace testkit {

void StartLeagueData(const std::string& week) {
  SetUpFileDefinitions();
  // The week play table and both league weeks come from the same text, so they agree at the start
  // of a test.
  DefineWeekPlaysFile(Week::FromText(week));
  SetUpReferenceTables();
  TheLeague.CurrentWeek = TheLeague.LatestWeek = Week::FromText(week);
  // A fixed seed, so that the suffixes put into records do not depend on the run.
  SeedRandomSuffix(1);
  // Filled with blanks to its full length, so a field that no test has written yet reads as
  // blanks.
  EXPECT_EQ(CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' ')).code, 0);
}

void StopLeagueData() {
  CloseEveryTable();
  // As the program's end: nothing this test left unforced is remembered into the next.
  (void)ForceWrittenFiles();
  CloseSystemFile();
}

// Names go in from slot 1, and slot 0 holds 20 blanks. Two names give slots 1 and 2 and a count of
// 2, with the later slots empty; names beyond MaxFranchises are dropped without a failure.
void SetFranchises(const std::vector<std::string>& names) {
  TheLeague.FranchiseNames.fill("");
  TheLeague.FranchiseNames[0] = std::string(20, ' ');
  TheLeague.FranchiseCount = 0;
  for (const auto& n : names) {
    if (TheLeague.FranchiseCount >= MaxFranchises) break;
    TheLeague.FranchiseNames[size_t(++TheLeague.FranchiseCount)] = n;
  }
}

int32_t CountOf(int fileNo) {
  int32_t count = 0;
  // EXPECT, not ASSERT: gtest's fatal assertions can be used only in functions that return void.
  EXPECT_EQ(RecordCount(fileNo, count).code, 0) << "counting the records of table " << fileNo;
  return count;
}

bool CreateTableWithIndexes(int fileNo) {
  if (const FileResult made = CreateTable(fileNo, true); !made) {
    ADD_FAILURE() << "creating table " << fileNo << ": error " << made.code;
    return false;
  }
  // Indexes are numbered from 1. The first failure ends the loop, and what was created before it
  // stays.
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) {
    if (const FileResult made = CreateIndex(fileNo, i, true); !made) {
      ADD_FAILURE() << "creating index " << i << " of table " << fileNo << ": error " << made.code;
      return false;
    }
  }
  return true;
}

std::string PointRuleRecord(int position, int playType, const std::string& lower, const std::string& upper,
                            const std::string& points) {
  std::string r = BlankRecord(PointsFile);
  // Position and play type index the league's tables unchecked, so both must be valid numbers
  // there.
  PutField(r, PointsFile, PointsCodeField, TheLeague.PositionCodes[size_t(position)]);
  PutField(r, PointsFile, PointsPlayTypeNameField, TheLeague.PlayTypeNames[size_t(playType)]);
  PutField(r, PointsFile, PointsLowerField, lower);
  PutField(r, PointsFile, PointsUpperField, upper);
  PutField(r, PointsFile, PointsValueField, points);
  PutField(r, PointsFile, PointsPositionField, ZeroPadded(position, 2));
  PutField(r, PointsFile, PointsPlayTypeField, ZeroPadded(playType, 2));
  PutField(r, PointsFile, PointsSuffixField, NewRandomSuffix());
  return r;
}

// The record is written first because its keys need the number that WriteRecord puts into
// recordNo. When adding the keys fails, the result is 0 although the record is already in the
// table.
int32_t AddRecord(int fileNo, const std::string& record) {
  int32_t recordNo = 0;
  if (const FileResult written = WriteRecord(fileNo, recordNo, record); !written) {
    ADD_FAILURE() << "writing a record of table " << fileNo << ": error " << written.code;
    return 0;
  }
  KeyArray keys;
  BuildKeys(fileNo, keys, record);
  if (const FileResult keyed = AddKeys(fileNo, keys, recordNo); !keyed) {
    ADD_FAILURE() << "adding the keys of record " << recordNo << ": error " << keyed.code;
    return 0;
  }
  return recordNo;
}

std::string PlayerRecord(const PlayerFields& p) {
  std::string r = BlankRecord(PlayersFile);
  // A code given by the test wins, which allows one that does not match the position number.
  // Otherwise the number is looked up, and one outside 1 to PositionCount gives a blank code
  // instead of reading past the table.
  const std::string code =
      !p.positionCode.empty() ? p.positionCode
      : p.positionNo >= 1 && p.positionNo <= PositionCount ? TheLeague.PositionCodes[size_t(p.positionNo)]
                                                           : std::string();
  PutField(r, PlayersFile, PlayerNameField, p.name);
  PutField(r, PlayersFile, PlayerCodeField, code);
  PutField(r, PlayersFile, PlayerTeamField, p.nflTeam);
  PutField(r, PlayersFile, PlayerJerseyField, p.jersey);
  PutField(r, PlayersFile, PlayerFranchiseField, p.franchise > 0 ? TwoDigits(p.franchise) : "");
  PutField(r, PlayersFile, PlayerStatusField, std::string(1, p.rosterStatus));
  // Week 0 is written as digits, unlike franchise 0, because week "00" is what marks a base
  // record.
  PutField(r, PlayersFile, PlayerWeekField, TwoDigits(p.week));
  PutField(r, PlayersFile, PlayerPointsField, p.weekPoints);
  PutField(r, PlayersFile, PlayerPositionField, TwoDigits(p.positionNo));
  PutField(r, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  PutField(r, PlayersFile, PlayerWaivedByField, p.waivedBy > 0 ? TwoDigits(p.waivedBy) : "");
  PutField(r, PlayersFile, PlayerStarterField, p.starter ? "1" : "0");
  PutField(r, PlayersFile, PlayerActionWeekField, p.actionWeek > 0 ? TwoDigits(p.actionWeek) : "");
  return r;
}

int32_t AddPlayer(const PlayerFields& p) { return AddRecord(PlayersFile, PlayerRecord(p)); }

// Fields are given by number because the same layout serves PLAYS and the week play tables. Here
// week 0 becomes blank, the opposite of PlayerRecord, and the flag is "Y" or "N" rather than "1"
// or "0".
std::string PlayRecord(int fileNo, const PlayFields& p) {
  std::string r = BlankRecord(fileNo);
  const std::string code =
      !p.positionCode.empty() ? p.positionCode
      : p.positionNo >= 1 && p.positionNo <= PositionCount ? TheLeague.PositionCodes[size_t(p.positionNo)]
                                                           : std::string();
  PutField(r, fileNo, 2, p.jersey);
  PutField(r, fileNo, 3, p.name);
  PutField(r, fileNo, 4, TwoDigits(p.positionNo));
  PutField(r, fileNo, 5, p.nflTeam);
  PutField(r, fileNo, 6, TwoDigits(p.playType));
  PutField(r, fileNo, 7, p.yards);
  PutField(r, fileNo, 8, code);
  PutField(r, fileNo, 9, p.points);
  PutField(r, fileNo, 10, p.week > 0 ? TwoDigits(p.week) : "");
  PutField(r, fileNo, 11, NewRandomSuffix());
  PutField(r, fileNo, 12, p.scored ? "Y" : "N");
  return r;
}

int32_t AddPlay(int fileNo, const PlayFields& p) { return AddRecord(fileNo, PlayRecord(fileNo, p)); }

void LeagueTest::SetUp() {
  ScriptedTest::SetUp();
  // Reset before the league data is built, so that nothing an earlier test left behind mixes with
  // it.
  ResetSharedState();
  StartLeagueData();
}

void LeagueTest::TearDown() {
  // Files are closed while the state they were opened under still stands; the reset comes after.
  StopLeagueData();
  ResetSharedState();
}

}  // namespace testkit
