// A week's scoring plays from the nflverse play-by-play file (the nflfastR columns) into the
// week's update file: the regular-season rows of that week, each scoring event as a play of the
// league's play types, and the game totals of the statistics (types 13-18) per player and game.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/csv_file.h"

// The play-by-play file, told by its header (game_id, posteam and season_type among its columns).
bool IsNflversePlayByPlay(const std::vector<std::string>& header);

struct NflverseWeek {
  std::string updateFile;                            // 96-byte records
  int plays = 0;
  std::vector<std::pair<std::string, int>> byType;   // play type name, plays written, in type order
  std::vector<std::string> notFound;                 // "P.Somebody (KC): 3 plays"
  int rowsKept = 0;                                  // rows of the week's regular season
  int rowsPassedOver = 0;                            // other weeks, seasons, the postseason, no-plays
};

// Reads the week's plays from the file's text (UTF-8, not converted), matching players by their
// gsis id through NFLIDS.CSV, else by last name, first initial and team among the league's base
// records (PLAYERS must be closed); the defence and special teams entries by team. Needs the
// league's team table. False with a message (a missing column, a league of 1992, the players
// unreadable).
[[nodiscard]] bool PlaysFromNflverse(std::string_view text, const std::string& name, int week, NflverseWeek& out, std::string& error);
