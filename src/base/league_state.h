// The league state every program shares for the whole run: settings and small tables from
// SYSTEMP.DAT, the fixed reference tables, the weeks, and a few values of the shell.
#pragma once
#include <array>
#include <string>

constexpr int MaxFranchises = 16;
constexpr int PositionCount = 20;
constexpr int FixedPositionCount = 9;
constexpr int NflTeamCount = 28;
constexpr int PlayTypeCount = 24;
constexpr int DivisionCount = 4;
constexpr int LastSeasonWeek = 17;

extern std::string LeagueName;
extern std::string CurrentWeek;
extern std::string LatestWeek;
extern int FranchiseCount;
// Entry 0 is 20 blanks; 1..FranchiseCount are the names in number order.
extern std::array<std::string, MaxFranchises + 1> FranchiseNames;
extern std::string FranchiseList;
// Positions 1..20 (entry 0 unused; PositionTitles[0] is 15 blanks).
extern std::array<std::string, PositionCount + 1> PositionCodes;
extern std::array<std::string, PositionCount + 1> PositionNames;
extern std::array<std::string, PositionCount + 1> PositionTitles;
extern std::array<int, PositionCount + 1> DraftLimit;
extern std::array<int, PositionCount + 1> StartLimit;
// NFL teams 1..28.
extern std::array<std::string, NflTeamCount + 1> NflTeams;
// Play types 1..24.
extern std::array<std::string, PlayTypeCount + 1> PlayTypeNames;
// Divisions 1..4.
extern std::array<std::string, DivisionCount + 1> DivisionNames;
extern bool DivisionsInUse;
extern int PlayoffWeeks;
extern std::string SuppressWarnings;
extern std::string DraftOrder;
extern std::string MonitorSetting;
extern int MonitorType;
extern std::string ReportDrive;
extern bool HelpEditMode;
extern std::string HelpContext;
extern int LoadingWindow;
extern const std::string ProgramVersion;

// Sets the fixed reference tables (positions 1-9, NFL teams, play types 1-18) and clears the rest.
void SetUpReferenceTables();
