// The league state every program shares for the whole run: settings and small tables from
// SYSTEMP.DAT, the fixed reference tables, the weeks, and a few values of the shell.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "base/week.h"

constexpr int MaxFranchises = 16;
constexpr int PositionCount = 20;
constexpr int FixedPositionCount = 9;
// The NFL of 1992 had 28 teams; a league's own team table may hold up to 32 (a jersey number is
// the team's number in two digits and the player's place).
constexpr int NflTeams1992 = 28;
constexpr int MostNflTeams = 32;
constexpr int PlayTypeCount = 24;
constexpr int DivisionCount = 4;

// The shared values of the league, one instance (TheLeague) for the whole run. Start-up fills it;
// league set-up and the division screen change and save it; every other program reads it.
// A fresh League holds the fixed reference tables and nothing loaded; a test starts from one with
// `TheLeague = League{};`.
struct League {
  League();

  std::string LeagueName = "LEAGUE NOT SET UP";
  Week CurrentWeek{1};  // the week being worked on; a league begins in week 1
  Week LatestWeek{1};   // the latest week the update has moved to: CurrentWeek's upper bound
  int FranchiseCount = 0;
  // Entry 0 is 20 blanks; 1..FranchiseCount are the names in number order.
  std::array<std::string, MaxFranchises + 1> FranchiseNames{};
  std::string FranchiseList{};  // the names joined by "!"
  // Positions 1..20 (entry 0 unused; PositionTitles[0] is 15 blanks).
  std::array<std::string, PositionCount + 1> PositionCodes{};
  std::array<std::string, PositionCount + 1> PositionNames{};
  std::array<std::string, PositionCount + 1> PositionTitles{};
  std::array<int, PositionCount + 1> DraftLimit{};
  std::array<int, PositionCount + 1> StartLimit{};
  // NFL teams 1..NflTeamCount: the teams of 1992, or the league's own table, with the
  // abbreviations the table gives (none for 1992), and the season they play.
  int NflTeamCount = NflTeams1992;
  std::array<std::string, MostNflTeams + 1> NflTeams{};
  std::array<std::string, MostNflTeams + 1> NflTeamAbbreviations{};
  std::array<std::string, MostNflTeams + 1> NflTeamNicknames{};
  std::string SeasonYear = "1992";
  // Play types 1..24.
  std::array<std::string, PlayTypeCount + 1> PlayTypeNames{};
  // Divisions 1..4.
  std::array<std::string, DivisionCount + 1> DivisionNames{};
  bool DivisionsInUse = false;
  int PlayoffWeeks = 0;
  std::string SuppressWarnings{};
  std::string DraftOrder{};
  std::string MonitorSetting{};  // "1" automatic, "2" monochrome, "3" colour
  int MonitorType = 0;           // the display adapter found at start-up
  std::string DriveSetting = "1";  // as stored: "2" means report files go to drive B:
  std::string ReportDrive{};       // "" or "B:"
  bool HelpEditMode = false;
  std::string HelpContext = "MAINMENU";
  int LoadingWindow = 0;
};

extern League TheLeague;

inline const std::string ProgramVersion = "V5.02";

// Sets the fixed reference tables of TheLeague (positions 1-9, NFL teams, play types 1-18) and
// clears the rest of those tables.
void SetUpReferenceTables();
// The number (1 to NflTeamCount) of the NFL team a name stands for, ignoring case and surrounding
// blanks: its name, its abbreviation, or a longer name by its first ten characters ("San
// Francisco"). 0 when it is none of them.
int NflTeamNumber(std::string_view name);
