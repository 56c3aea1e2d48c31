// Finding a play's player: by jersey, by name and position, or by record number, and his record
// of the week when he has one.
#include "scoring/play_entry.h"

#include <tuple>

#include "scoring/scoring_fixture.h"

namespace {

using testkit::Player;

class FindPlayerTest : public scoringtest::ScoringTest {
 protected:
  void SetUp() override {
    ScoringTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    elwayBase = testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7"));
    elwayWeek = testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7").OnRoster(1, 1));
    testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7").OnRoster(1, 2));
    sevenBase = testkit::AddPlayer(Player("Kosar Bernie").Team("Cleveland").Jersey("7"));  // a shared jersey
    smithBase = testkit::AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").Jersey("22"));
    CloseAll();
  }
  int32_t elwayBase = 0, elwayWeek = 0, sevenBase = 0, smithBase = 0;
};

TEST_F(FindPlayerTest, TheWeeksRecordWhenThereIsOneElseTheBaseRecord) {
  struct Case {
    const char *name, *position, *jersey, *week;
    int32_t in;
    int32_t* expected;
  } cases[] = {
      {"Elway John", "01", "", "01", 0, &elwayWeek},  // by name and position, week 1
      {"Elway John", "1", "", "01", 0, &elwayWeek},   // the position without its zero
      {"Elway John", "", "", "01", 0, &elwayWeek},    // no position: the first of the name
      {"Elway John", "01", "", "05", 0, &elwayBase},  // no record of week 5
      {"", "", "7", "01", 0, &elwayWeek},             // the first of jersey 7 in jersey order
      {"Smith Emmitt", "02", "", "01", 0, &smithBase},
      {"", "", "22", "01", 0, &smithBase},
      {"Anything", "09", "99", "01", sevenBase, &sevenBase},  // the record number rules
      {"Smith Emmitt", "02", "", "01", elwayBase, &elwayWeek},
  };
  for (const Case& c : cases) {
    int32_t recordNo = c.in;
    const std::string record = FindPlayer(c.name, c.position, c.jersey, Week::FromText(c.week), recordNo);
    EXPECT_EQ(recordNo, *c.expected) << c.name << "/" << c.position << "/" << c.jersey << " week " << c.week;
    EXPECT_FALSE(record.empty());
  }
  CloseAll();
}

TEST_F(FindPlayerTest, NoBaseRecordFindsNothing) {
  for (const auto& [name, position, jersey] : {std::tuple{"Nobody", "01", ""}, std::tuple{"Elway John", "02", ""},
                                               std::tuple{"", "", "99"}, std::tuple{"", "", ""}}) {
    int32_t recordNo = 0;
    EXPECT_EQ(FindPlayer(name, position, jersey, Week{1}, recordNo), "") << name << jersey;
    EXPECT_EQ(recordNo, 0);
  }
  CloseAll();
}

}  // namespace
