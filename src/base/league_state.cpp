#include "base/league_state.h"

std::string LeagueName = "LEAGUE NOT SET UP";
std::string CurrentWeek = "0";
std::string LatestWeek = "0";
int FranchiseCount = 0;
std::array<std::string, MaxFranchises + 1> FranchiseNames;
std::string FranchiseList;
std::array<std::string, PositionCount + 1> PositionCodes;
std::array<std::string, PositionCount + 1> PositionNames;
std::array<std::string, PositionCount + 1> PositionTitles;
std::array<int, PositionCount + 1> DraftLimit{};
std::array<int, PositionCount + 1> StartLimit{};
std::array<std::string, NflTeamCount + 1> NflTeams;
std::array<std::string, PlayTypeCount + 1> PlayTypeNames;
std::array<std::string, DivisionCount + 1> DivisionNames;
bool DivisionsInUse = false;
int PlayoffWeeks = 0;
std::string SuppressWarnings;
std::string DraftOrder;
std::string MonitorSetting;
int MonitorType = 0;
std::string ReportDrive;
bool HelpEditMode = false;
std::string HelpContext = "MAINMENU";
int LoadingWindow = 0;
const std::string ProgramVersion = "V5.02";

void SetUpReferenceTables() {
  static const char* const codes[] = {"QB", "RB", "WR", "TE", "K ", "ST", "LB", "DB", "DT"};
  static const char* const names[] = {"Quarterback", "Running Back", "Wide Receiver",
                                      "Tight End", "Kicker", "Special Team",
                                      "Linebacker", "Defensive Back", "Defensive Team"};
  static const char* const titles[] = {"Quarterbacks   ", "Running Backs  ", "Wide Receivers ",
                                       "Tight Ends     ", "Kickers        ", "Special Teams  ",
                                       "Linebackers    ", "Defensive Backs", "Defensive Teams"};
  static const char* const teams[] = {
      "Atlanta",    "Buffalo",    "Chicago",    "Cincinnati", "Cleveland",  "Dallas",
      "Denver",     "Detroit",    "Green Bay",  "Houston",    "Indianapol", "Kansas Cit",
      "LA Raiders", "LA Rams",    "Miami",      "Minnesota",  "New Englan", "New Orlean",
      "NY Giants",  "NY Jets",    "Philadelph", "Phoenix",    "Pittsburgh", "San Diego",
      "San Franci", "Seattle",    "Tampa Bay",  "Washington"};
  static const char* const plays[] = {
      "Run/TD",          "Pass/TD",          "Reception/TD",    "Point After TD",
      "Field Goal",      "Kick Return/TD",   "Interception/TD", "Fumble Return/TD",
      "Blocked Kick/TD", "Safety",           "Fake FG/TD",      "Defensive Team/TD",
      "Rushing Yards",   "Passing Yards",    "Receiving Yards", "Interceptions",
      "Quarterback Sacks", "Fumbles"};
  PositionCodes.fill("");
  PositionNames.fill("");
  PositionTitles.fill("");
  PositionTitles[0] = std::string(15, ' ');
  for (int i = 0; i < FixedPositionCount; ++i) {
    PositionCodes[i + 1] = codes[i];
    PositionNames[i + 1] = names[i];
    PositionTitles[i + 1] = titles[i];
  }
  for (int i = 0; i < NflTeamCount; ++i) NflTeams[i + 1] = teams[i];
  PlayTypeNames.fill("");
  for (int i = 0; i < 18; ++i) PlayTypeNames[i + 1] = plays[i];
  FranchiseNames.fill("");
  FranchiseNames[0] = std::string(20, ' ');
}
