/*
 * Runs a table of last and first names through StoredPlayerName and compares the stored text,
 * including blanks to trim and a first name that is empty or only blanks.
 */
#include "roster/player_name.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredPlayerName, LastNameInCapitalsThenFirstNameCapitalised) {
  struct Case {
    const char* last;
    const char* first;
    const char* stored;
  };
  const Case cases[] = {
      {"smith", "JOHN", "SMITH, John"},
      {"  Miller ", " chris", "MILLER, Chris"},
      {"O'Brien", "Ken", "O'BRIEN, Ken"},
      {"Tolliver", "Billy Joe", "TOLLIVER, Billy joe"},  // only the first letter stays a capital
      {"Falcons", "", "FALCONS"},                          // no first name: no comma
      {"Bills", "   ", "BILLS"},
  };
  // The streamed pair tells which row of the table failed.
  for (const Case& c : cases) EXPECT_EQ(StoredPlayerName(c.last, c.first), c.stored) << c.last << "/" << c.first;
}

}  // namespace
