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
  // Called as each step starts ("draft", "draft pick 5", "week 3 moves" ...), for logs and crash
  // tests.
  std::function<void(const std::string&)> onStep;
  // When a step of this name is about to start, the run ends there, every file closed: the
  // league as that step finds it, to compare an interrupted run with.
  std::string stopBefore;
};

struct SeasonSummary {
  std::string text;           // final standings, playoff pairings, points leader: one screen
  int64_t plays = 0;          // plays imported over the season
};

// False with a message (the screen as it was, when a procedure asked something unforeseen).
bool RunSeason(const SeasonOptions& options, SeasonSummary& summary, std::string& error);

// After a season run was killed: File Indexing ("Y" to its question) on every table of the
// league directory that has a data file, then, when `repeat` names one, that step again
// ("week N import, scoring and posting" or "week N re-set"). False with a message.
bool RepairSeason(const std::string& dir, const std::string& repeat, std::string& error);
