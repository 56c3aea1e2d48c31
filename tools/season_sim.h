// A whole simulated season, through the program's own procedures: a new league of 16 franchises
// in four divisions with three playoff weeks, a snake draft, and for each of the 17 weeks line-ups,
// trades, waivers and injured reserve, a seeded update file of plays, the import, scoring, posting
// and re-set; at the end every report to its file and the standings graph to PNG. The same seed
// gives the same files, byte for byte.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct SeasonOptions {
  std::string dir;            // the league directory to make (must not hold a league)
  std::string delivered;      // the folder of delivered league files
  uint32_t seed = 1;
  int playsPerWeek = 300;
  bool reports = true;        // every report and the graph at the end
  // Called as each step starts ("draft", "week 3 import" ...), for logs and crash tests.
  std::function<void(const std::string&)> onStep;
};

struct SeasonSummary {
  std::string text;           // final standings, playoff pairings, points leader: one screen
  int64_t plays = 0;          // plays imported over the season
};

// False with a message (the screen as it was, when a procedure asked something unforeseen).
bool RunSeason(const SeasonOptions& options, SeasonSummary& summary, std::string& error);
