// What the league pages show, gathered once from the reports' own computations and then written
// out as HTML, SVG and JSON. Texts are as the tables store them (the PC character set); the
// writers convert them.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/league_state.h"
#include "reports/chart/bar_chart.h"
#include "reports/standings_graph.h"

struct SitePlayer {
  std::string name, position, team;
  int points = 0;
};

struct SitePlay {
  std::string player, position, playType;
  int yards = 0, points = 0;
};

struct SiteStanding {
  int franchise = 0;
  int wins = 0, losses = 0, ties = 0;
  long thousandths = 0;  // the percentage as printed: three quarters is 750
  int pointsFor = 0, pointsAgainst = 0;
};

struct SiteGame {
  int home = 0, away = 0;
  int homePoints = 0, awayPoints = 0;
};

struct SiteSide {
  std::vector<SitePlayer> starters, bench;
  std::vector<SitePlay> plays;
};

struct SiteWeek {
  int week = 0;
  std::vector<SiteGame> games;
  // Per franchise (entry 0 unused): its line-up and scoring plays of the week.
  std::vector<SiteSide> sides;
};

struct SiteFranchise {
  int number = 0;
  std::string name;
  int division = 0;
  std::array<int, LastSeasonWeek + 1> starting{}, nonStarting{};
  std::vector<SitePlayer> roster;   // the report week's active roster by position
  std::vector<SitePlayer> injured;  // its players on injured reserve that week
  // Weeks 1..17 (entry 0 unused): the opponent, 0 for none.
  std::array<int, LastSeasonWeek + 1> opponents{};
};

struct SiteDivision {
  int number = 0;
  std::string name;
  std::vector<SiteStanding> standings;
};

struct SiteRound {
  int round = 0, week = 0;
  bool championship = false;
  std::vector<SiteGame> games;
};

struct SiteScorers {
  std::string position;  // the position's title
  std::vector<SitePlayer> players;
};

struct SiteMove {
  SitePlayer player;
  int franchise = 0;
  int week = 0;
};

struct LeagueSite {
  std::string leagueName;
  std::string season;
  int week = 0;  // the report week
  std::vector<SiteFranchise> franchises;  // entry 0 unused
  std::vector<SiteStanding> standings;
  std::vector<SiteDivision> divisions;
  std::vector<SiteWeek> weeks;            // weeks 1..week
  int playoffWeeks = 0, regularSeasonEnd = LastSeasonWeek;
  std::vector<SiteRound> rounds;
  std::vector<SiteScorers> scorers;
  std::vector<SiteMove> waivers, injuredReserve;
  StandingsGraphRequest graph;
  std::vector<BarChartGeometry> charts;
};

// One file of the site: its name in the folder and its bytes.
using SiteFile = std::pair<std::string, std::string>;
// Every file of the site.
std::vector<SiteFile> SiteFiles(const LeagueSite& site);
// The standings graph as an SVG document; inline (no XML declaration) for an HTML page.
std::string StandingsSvg(const LeagueSite& site, bool inlined);
