// A week's scoring plays from a CSV file into the week's update file PLAY.n, in its 96-byte
// layout, for the weekly update to bring in as if it had come on a diskette.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/csv_file.h"

// Columns (any order, names ignoring case, others ignored), named as --export names them:
// jerseyNumber, playerName, positionCode, nflTeam, playTypeNo (a number or a name as set up),
// yards; the earlier names jersey, name, position, team and play_type are taken too. Needs the
// league's positions, play types and NFL teams loaded. Every row is checked before anything is
// written; false with a message naming file, line and column of every fault of every line (one a
// line of the message, the first 20), or when there are no plays. On success the count of plays.
bool PlaysFromCsv(const CsvTable& csv, const std::string& name, std::string& updateFile, int& plays,
                  std::string& error);

// The plays of an update file whose player the league does not have (no base record of the name
// and position, none of the jersey number): "file:line: NAME (QB, Team)", lines[k] the CSV line of
// play k. note says why nothing could be checked, when that is so.
std::vector<std::string> PlayersNotInLeague(const std::string& updateFile, const std::vector<int>& lines,
                                            const std::string& name, std::string& note);

struct PlaysImport {
  int plays = 0;
  // A table's plays whose player the league lacks, written all the same (an update file may hold
  // such plays); of an nflverse file, the players not found, whose plays are not written.
  std::vector<std::string> notFound;
  std::string note;
  std::vector<std::pair<std::string, int>> byType;  // of an nflverse file: plays written per type
  int rowsPassedOver = 0;
};

// The update file of a file's text (a table of plays as above, or the nflverse play-by-play file,
// told by its header), without writing it; name stands for the file in messages.
[[nodiscard]] bool PlaysFromText(std::string_view text, const std::string& name, int week, std::string& updateFile,
                                 PlaysImport& result, std::string& error);
// Reads the CSV file (a table of plays as above, or the nflverse play-by-play file, told by its
// header) and writes "PLAY." + week (1-17) in the current league directory (drive C:). An update
// file already there is replaced only when replace is given.
[[nodiscard]] bool ImportPlays(const std::string& csvPath, int week, bool replace, PlaysImport& result, std::string& error);
