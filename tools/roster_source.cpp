/*
 * Loads the roster in steps that stop at the first failure, after resetting the global league
 * state to its defaults.
 */
#include "roster_source.h"

#include <set>

#include "base/league_state.h"
#include "data/csv_file.h"

bool ReadRoster(const std::string& path, std::vector<RosterPlayer>& players, std::string& error) {
  TheLeague = League{};
  CsvTable csv;
  if (!ReadCsvFile(path, csv, error) || !RosterFromCsv(csv, path, players, error)) return false;
  std::set<std::string> taken;
  return AssignJerseys(players, taken, error);
}
