/*
 * Turns one week of a play-by-play CSV into fixed-width update records for the league's own
 * players. PlaysFromNflverse drives a WeekReader in a fixed order: LoadLeague fills the player
 * lookups, Header finds the columns, Row takes the rows one by one and Finish closes the week. A
 * scoring event becomes a record as soon as its row is read, while yards, interceptions, sacks and
 * lost fumbles gather in totals_ per game and player until Finish writes them. Both paths use the
 * same lookups and end in Write; a player not found is counted in missed_ without stopping the
 * import.
 */
#include "data/nflverse_plays.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/nflverse.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "data/update_file.h"

namespace {

// The columns read, by the names of the nflverse data dictionary.
enum Col {
  // Each value is the index of its name in ColumnNames, so the two lists must keep the same order;
  // ColumnCount stays last because it sizes the arrays.
  Season, Week, SeasonType, GameId, Posteam, Defteam, PlayType, YardsGained, RushTd, PassTdCol, ReturnTd, TdTeam,
  TdName, TdId, PasserId, PasserName, ReceiverId, ReceiverName, RusherId, RusherName, KickerId, KickerName,
  FieldGoalResult, KickDistance, ExtraPointResult, TwoPointResult, SafetyCol, InterceptionCol, SackCol, FumbleLost,
  FumblerId, FumblerName, FumblerTeam, RecoveryTeam, PassingYards, ReceivingYards, RushingYards, ReturnYards,
  CompletePass, PuntBlocked, PlayDeleted, ColumnCount
};
constexpr std::array<const char*, ColumnCount> ColumnNames = {
    "season", "week", "season_type", "game_id", "posteam", "defteam", "play_type", "yards_gained", "rush_touchdown",
    "pass_touchdown", "return_touchdown", "td_team", "td_player_name", "td_player_id", "passer_player_id",
    "passer_player_name", "receiver_player_id", "receiver_player_name", "rusher_player_id", "rusher_player_name",
    "kicker_player_id", "kicker_player_name", "field_goal_result", "kick_distance", "extra_point_result",
    "two_point_conv_result", "safety", "interception", "sack", "fumble_lost", "fumbled_1_player_id",
    "fumbled_1_player_name", "fumbled_1_team", "fumble_recovery_1_team", "passing_yards", "receiving_yards",
    "rushing_yards", "return_yards", "complete_pass", "punt_blocked", "play_deleted"};

// The league's fixed play types.
enum Type {
  // Counting starts at 1, which makes RushingYardsType 13 and FumblesType 18. The numbers go into
  // the update records and index PlayTypeNames, so a value put in between would shift those after
  // it.
  RunTd = 1, PassTd, ReceptionTd, PointAfter, FieldGoal, KickReturnTd, InterceptionTd, FumbleReturnTd, BlockedKickTd,
  Safety, FakeFg, DefensiveTd, RushingYardsType, PassingYardsType, ReceivingYardsType, InterceptionsType, SacksType,
  FumblesType
};
constexpr int DefensiveTeamPosition = 9, SpecialTeamPosition = 6;
constexpr int LeastYards = -99, MostYards = 999;

// The name and jersey are held trimmed for comparing; the code and team stay as the table stores
// them and are copied that way into the records.
struct LeaguePlayer {
  std::string name, jersey, code, team;
  int positionNo = 0;
};

// A player of a play as the file names him: id, abbreviated name and team abbreviation.
struct FilePlayer {
  std::string id, name, team;
  std::string Key() const { return id.empty() ? name + "|" + team : id; }
};

// Blank and "NA" count as 0. Reading stops at the first character that is not part of a whole
// number, so a flag written "1.0" still equals 1.
int Number(const std::string& text) {
  if (NoValue(text)) return 0;
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Holds yards within -99 to 999, so that the number takes at most three characters in the record.
int Clamp(long v) { return static_cast<int>(std::clamp<long>(v, LeastYards, MostYards)); }

// A league play type 19-24 whose name says what it is.
int OwnType(bool (*is)(const std::string&)) {
  // Types 1 to 18 have fixed meanings (see Type), so the search by name begins at 19 and the first
  // match wins.
  for (int t = 19; t <= PlayTypeCount; ++t)
    if (is(UpperText(TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)])))) return t;
  // 0 is no play type, and Scores takes it to mean that the league does not count this event.
  return 0;
}
bool IsReceptions(const std::string& n) { return n == "RECEPTIONS"; }
// Needs both a two and a point in the upper-cased name: "2 PT CONVERSION" and "TWO POINT PASS"
// fit, "2 YARD RUN" does not.
bool IsTwoPoint(const std::string& n) {
  return (n.find('2') != std::string::npos || n.find("TWO") != std::string::npos) &&
         (n.find("POINT") != std::string::npos || n.find("PT") != std::string::npos);
}

// Holds the state of one week's import. Players are kept once in players_; the lookups refer to
// them by index and the totals by pointer, so players_ must not change after LoadLeague.
class WeekReader {
 public:
  WeekReader(const std::string& name, int week, NflverseWeek& out) : name_(name), week_(week), out_(out) {}

  bool LoadLeague(std::string& error) {
    if (TheLeague.NflTeamAbbreviations[1].empty()) {
      error = name_ + ": an nflverse play-by-play file is for a league of today's NFL; make one with --init DIR --nfl YEAR";
      return false;
    }
    // Read before PLAYERS is opened, so a damaged id file can return at once with no table left
    // open.
    if (!ReadNflverseIds(ids_, error)) return false;
    if (const FileResult opened = OpenTable(PlayersFile, true); !opened) {
      error = "ERROR " + std::to_string(opened.code) + " OPENING " + DataFileName(PlayersFile);
      return false;
    }
    int32_t failed = 0;
    const FileResult read = ForEachLiveRecord(PlayersFile,
        [&](int32_t, const std::string& r) {
          if (GetField(r, PlayersFile, PlayerWeekField) != BaseWeek) return;
          LeaguePlayer p{TrimText(GetField(r, PlayersFile, PlayerNameField)), TrimText(GetField(r, PlayersFile, PlayerJerseyField)),
                         GetField(r, PlayersFile, PlayerCodeField), GetField(r, PlayersFile, PlayerTeamField),
                         static_cast<int>(TextValue(GetField(r, PlayersFile, PlayerPositionField)))};
          // A position outside the fixed ones is left out, as the update record has one digit for
          // its number.
          if (p.positionNo < 1 || p.positionNo > FixedPositionCount) return;
          // An index rather than a pointer, because players_ is still growing here and may move
          // its elements.
          const size_t i = players_.size();
          players_.push_back(p);
          // A blank jersey is no key. When two records share a jersey, or a name and code, the
          // later one takes the entry.
          if (!p.jersey.empty()) byJersey_[p.jersey] = i;
          byNameCode_[{p.name, TrimText(p.code)}] = i;
          byTeam_[NflTeamNumber(p.team)].push_back(i);
        }, &failed);
    (void)CloseTable(PlayersFile);
    // Tested after the table is closed, so a failed read does not leave PLAYERS open.
    if (!read) {
      error = "ERROR " + std::to_string(read.code) + " READING RECORD " + std::to_string(failed) + " OF " + DataFileName(PlayersFile);
      return false;
    }
    receptions_ = OwnType(IsReceptions);
    twoPoint_ = OwnType(IsTwoPoint);
    return true;
  }

  // Finds where each column stands and tells the parser which ones to keep. The temporary table is
  // there just for its Column lookup. Of several missing columns the first in ColumnNames order is
  // remembered for the message.
  std::vector<bool> Header(const std::vector<std::string>& header) {
    CsvTable t;
    t.header = header;
    std::vector<bool> keep(header.size(), false);
    for (size_t k = 0; k < ColumnCount; ++k) {
      columns_[k] = t.Column(ColumnNames[k]);
      // play_deleted may be absent: its index stays -1, Fields then gives "", and Number makes
      // that 0, a play not deleted.
      if (columns_[k] >= 0) keep[static_cast<size_t>(columns_[k])] = true;
      else if (k != PlayDeleted && missing_.empty()) missing_ = ColumnNames[k];
    }
    return keep;
  }
  const std::string& Missing() const { return missing_; }

  void Row(const CsvRow& row) {
    const Fields f{row, columns_};
    // The season is compared as text with the league's SeasonYear, so a file of another year
    // yields no plays even when the week fits.
    if (Number(f(Week)) != week_ || f(SeasonType) != "REG" || TrimText(f(Season)) != TheLeague.SeasonYear ||
        f(PlayType) == "no_play" || Number(f(PlayDeleted)) == 1) {
      ++out_.rowsPassedOver;
      return;
    }
    ++out_.rowsKept;
    Scores(f);
    GameTotals(f);
  }

  // Must run after the last row, since a total may still change until then. The map's order makes
  // the records come out by game, player and type, the same for the same input.
  void Finish() {
    for (const auto& [key, total] : totals_) {
      // Yardage can add up to 0, as 5 and -5 do, and then gets no record.
      if (total.value == 0 && key.type != InterceptionsType && key.type != SacksType && key.type != FumblesType) continue;
      // Limited here and not while adding, so the sum itself stays exact: 1005 is written as 999,
      // but 1005 followed by a loss of 10 as 995.
      Write(*total.player, key.type, Clamp(total.value));
    }
    std::map<int, int> byType;
    for (int t : typesWritten_) ++byType[t];
    for (const auto& [t, n] : byType) out_.byType.push_back({TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)]), n});
    for (const auto& [label, n] : missed_) out_.notFound.push_back(label + ": " + std::to_string(n) + (n == 1 ? " play" : " plays"));
  }

 private:
  struct TotalKey {
    std::string game, player;
    int type;
    bool operator<(const TotalKey& o) const { return std::tie(game, player, type) < std::tie(o.game, o.player, o.type); }
  };
  // The pointer leads into players_ and is good as long as that vector is left alone.
  struct Total {
    const LeaguePlayer* player;
    long value;
  };

  // Makes "NA" an empty string, so that the later tests with empty() catch both ways of saying no
  // value.
  static std::string Value(const std::string& field) { return NoValue(field) ? "" : TrimText(field); }

  // A row's fields by the columns read; "" for a column the file lacks.
  struct Fields {
    const CsvRow& row;
    const std::array<int, ColumnCount>& columns;
    const std::string& operator()(Col c) const {
      // The result is a reference, so the empty string has to outlive the call.
      static const std::string none;
      const int i = columns[c];
      // A row may be shorter than its header; the fields it lacks read as empty.
      return i >= 0 && static_cast<size_t>(i) < row.fields.size() ? row.fields[static_cast<size_t>(i)] : none;
    }
    // The team comes from the caller, since it stands in a different column for a scorer or
    // fumbler than for the players of the offence.
    FilePlayer Who(Col id, Col name, const std::string& team) const { return {Value((*this)(id)), Value((*this)(name)), team}; }
  };

  // The scoring events of a row, each a play of its type.
  void Scores(const Fields& f) {
    const std::string& posteam = f(Posteam);
    const std::string& defteam = f(Defteam);
    const std::string& playType = f(PlayType);
    const FilePlayer passer = f.Who(PasserId, PasserName, posteam), receiver = f.Who(ReceiverId, ReceiverName, posteam),
                     rusher = f.Who(RusherId, RusherName, posteam), kicker = f.Who(KickerId, KickerName, posteam),
                     scorer = f.Who(TdId, TdName, Value(f(TdTeam)));
    const int gained = Clamp(Number(f(YardsGained)));
    const int returned = Clamp(Number(f(ReturnYards)));

    // A touchdown goes to the player in the td_player columns, who need not be the rusher or
    // receiver of the play. A 12-yard touchdown pass makes two records: type 2 for the passer and
    // type 3 for the scorer, both with 12 yards.
    if (Number(f(RushTd)) == 1) Credit(scorer, RunTd, gained);
    if (Number(f(PassTdCol)) == 1) {
      Credit(passer, PassTd, gained);
      Credit(scorer, ReceptionTd, gained);
    }
    if (f(ExtraPointResult) == "good") Credit(kicker, PointAfter, Clamp(Number(f(KickDistance))));
    if (f(FieldGoalResult) == "made") Credit(kicker, FieldGoal, Clamp(Number(f(KickDistance))));
    if (Number(f(ReturnTd)) == 1) {
      const std::string& team = scorer.team;
      const bool blocked = Number(f(PuntBlocked)) == 1 || f(FieldGoalResult) == "blocked";
      const bool kickReturn = playType == "kickoff" || playType == "punt";
      // Tested before the kick return, because a blocked punt can also have the play type "punt"
      // and would otherwise count as a return touchdown.
      if (blocked) {
        Credit(scorer, BlockedKickTd, returned);
        CreditTeam(team, SpecialTeamPosition, BlockedKickTd, returned);
      } else if (kickReturn) {
        Credit(scorer, KickReturnTd, returned);
        CreditTeam(team, SpecialTeamPosition, KickReturnTd, returned);
      } else if (Number(f(InterceptionCol)) == 1) {
        Credit(scorer, InterceptionTd, returned);
      } else if (Number(f(FumbleLost)) == 1) {
        Credit(scorer, FumbleReturnTd, returned);
      }
      // Given on top of the scorer's own record. It needs the scoring team to be the defence: when
      // the offence scores on a returned fumble, the defence gets nothing.
      if (!blocked && !kickReturn && team == defteam) CreditTeam(team, DefensiveTeamPosition, DefensiveTd, returned);
    }
    if (Number(f(SafetyCol)) == 1) CreditTeam(defteam, DefensiveTeamPosition, Safety, 0);
    if (twoPoint_ && f(TwoPointResult) == "success") {
      // A passer marks the try as a pass, which credits passer and receiver alike; without one it
      // was a run.
      if (!passer.name.empty() || !passer.id.empty()) {
        Credit(passer, twoPoint_, 0);
        Credit(receiver, twoPoint_, 0);
      } else {
        Credit(rusher, twoPoint_, 0);
      }
    }
    // One record per catch with that catch's yards, not a game total: seven catches make seven
    // records.
    if (receptions_ && Number(f(CompletePass)) == 1) Credit(receiver, receptions_, Clamp(Number(f(ReceivingYards))));
  }

  // What the row adds to the game totals of its players and defences.
  void GameTotals(const Fields& f) {
    const std::string& game = f(GameId);
    const std::string& posteam = f(Posteam);
    const std::string& defteam = f(Defteam);
    const FilePlayer passer = f.Who(PasserId, PasserName, posteam);
    // No test of the play type is needed here, as Add drops an unnamed player and a value of 0.
    Add(game, f.Who(RusherId, RusherName, posteam), RushingYardsType, Number(f(RushingYards)));
    Add(game, passer, PassingYardsType, Number(f(PassingYards)));
    Add(game, f.Who(ReceiverId, ReceiverName, posteam), ReceivingYardsType, Number(f(ReceivingYards)));
    if (Number(f(InterceptionCol)) == 1) {
      // One interception counts twice, for the passer who threw it and for the defence entry that
      // made it; the sack below does the same.
      Add(game, passer, InterceptionsType, 1);
      AddTeam(game, defteam, InterceptionsType, 1);
    }
    if (Number(f(SackCol)) == 1) {
      Add(game, passer, SacksType, 1);
      AddTeam(game, defteam, SacksType, 1);
    }
    if (Number(f(FumbleLost)) == 1) {
      const std::string fumblerTeam = Value(f(FumblerTeam)), recovered = Value(f(RecoveryTeam));
      Add(game, f.Who(FumblerId, FumblerName, fumblerTeam), FumblesType, 1);
      // The recovering team's defence is credited when that team is known and is not the fumbler's
      // own.
      if (!recovered.empty() && recovered != fumblerTeam) AddTeam(game, recovered, FumblesType, 1);
    }
  }


  bool TypeInUse(int type) const {
    // A blank name means that the league does not use the type. The range is tested first, as it
    // guards the index.
    return type >= 1 && type <= PlayTypeCount && !TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(type)]).empty();
  }

  // The league player a file player stands for; null when none (and then listed once per play).
  const LeaguePlayer* Find(const FilePlayer& p) {
    if (p.id.empty() && p.name.empty()) return nullptr;
    if (const auto known = ids_.find(p.id); !p.id.empty() && known != ids_.end()) {
      // A jersey number may have passed to someone else since the id was stored, so the name must
      // agree too. If it does not, name and position code decide, which still finds a player whose
      // number changed.
      if (const auto j = byJersey_.find(known->second.jerseyNumber); j != byJersey_.end() && players_[j->second].name == known->second.name)
        return &players_[j->second];
      if (const auto n = byNameCode_.find({known->second.name, known->second.positionCode}); n != byNameCode_.end())
        return &players_[n->second];
    }
    // "P.Marlow": the first initial, then the last name, on the team's list.
    const int team = NflverseTeamNumber(p.team);
    const size_t dot = p.name.find('.');
    std::string last;
    // "P.Marlow" gives the initial P and the last name MARLOW. In "MARLOW, PETE" the comma is at
    // 6, so the first six letters are compared with MARLOW and the letter at 8 with P.
    if (team != 0 && dot != std::string::npos && dot > 0 && NameInPcText(TrimText(p.name.substr(dot + 1)), true, last)) {
      const char initial = UpperText(p.name.substr(0, 1))[0];
      const LeaguePlayer* found = nullptr;
      int matches = 0;
      for (size_t i : byTeam_[team]) {
        const LeaguePlayer& lp = players_[i];
        const size_t comma = lp.name.find(", ");
        if (comma == std::string::npos || lp.name.substr(0, comma) != last || lp.name.size() < comma + 3 ||
            UpperText(lp.name.substr(comma + 2, 1))[0] != initial)
          continue;
        found = &lp;
        ++matches;
      }
      // Two players of a team with the same initial and last name cannot be told apart, so neither
      // is credited and the play is reported as not found.
      if (matches == 1) return found;
    }
    return nullptr;
  }

  void Missed(const FilePlayer& p) {
    // The label is the key, so a player's misses gather under one line of notFound; the id stands
    // in when the file gives no name.
    ++missed_[(p.name.empty() ? p.id : p.name) + " (" + p.team + ")"];
  }

  void Credit(const FilePlayer& p, int type, int yards) {
    // A type the league does not use and a play without a player are passed over silently; neither
    // belongs in the list of players not found.
    if (!TypeInUse(type) || (p.id.empty() && p.name.empty())) return;
    if (const LeaguePlayer* lp = Find(p)) Write(*lp, type, yards);
    else Missed(p);
  }

  const LeaguePlayer* TeamEntry(const std::string& abbreviation, int position) {
    const int team = NflverseTeamNumber(abbreviation);
    // Defence and special teams are entries in the player table like others, told by their
    // position number. The first on the team's list is taken.
    for (size_t i : byTeam_[team])
      if (players_[i].positionNo == position) return &players_[i];
    return nullptr;
  }

  void CreditTeam(const std::string& abbreviation, int position, int type, int yards) {
    if (!TypeInUse(type) || abbreviation.empty()) return;
    if (const LeaguePlayer* lp = TeamEntry(abbreviation, position)) Write(*lp, type, yards);
    else Missed({"", TrimText(TheLeague.PositionCodes[static_cast<size_t>(position)]) + " entry", abbreviation});
  }

  void Add(const std::string& game, const FilePlayer& p, int type, long value) {
    // Leaving at 0 also keeps a player without a league entry off the list of misses when the row
    // gave him nothing to count.
    if (!TypeInUse(type) || (p.id.empty() && p.name.empty()) || value == 0) return;
    const LeaguePlayer* lp = Find(p);
    if (!lp) {
      Missed(p);
      return;
    }
    // try_emplace starts a total at 0 and leaves one already there as it is: runs of 5 and 7 yards
    // in a game end as 12.
    Total& t = totals_.try_emplace(TotalKey{game, lp->name + "|" + lp->code, type}, Total{lp, 0}).first->second;
    t.value += value;
  }

  void AddTeam(const std::string& game, const std::string& abbreviation, int type, long value) {
    if (!TypeInUse(type) || abbreviation.empty()) return;
    const LeaguePlayer* lp = TeamEntry(abbreviation, DefensiveTeamPosition);
    if (!lp) {
      Missed({"", "DT entry", abbreviation});
      return;
    }
    Total& t = totals_.try_emplace(TotalKey{game, lp->name + "|" + lp->code, type}, Total{lp, 0}).first->second;
    t.value += value;
  }

  void Write(const LeaguePlayer& p, int type, int yards) {
    // Starts as blanks, so the parts of the record that no field covers stay blank.
    std::string record(static_cast<size_t>(UpdateRecordLength), ' ');
    auto place = [&](int offset, int width, const std::string& text) {
      // The text is padded and cut to exactly the width it replaces. A longer or shorter one would
      // move the fields behind it and change the record's length.
      record.replace(static_cast<size_t>(offset), static_cast<size_t>(width), PadRight(text, width).substr(0, static_cast<size_t>(width)));
    };
    place(UpdateJerseyOffset, UpdateJerseyWidth, p.jersey);
    place(UpdateNameOffset, UpdateNameWidth, p.name);
    place(UpdatePositionNoOffset, UpdatePositionNoWidth, std::to_string(p.positionNo));
    place(UpdatePositionCodeOffset, UpdatePositionCodeWidth, p.code);
    place(UpdateTeamOffset, UpdateTeamWidth, p.team);
    place(UpdatePlayTypeOffset, UpdatePlayTypeWidth, std::to_string(type));
    place(UpdateYardsOffset, UpdateYardsWidth, std::to_string(yards));
    out_.updateFile += record;
    ++out_.plays;
    typesWritten_.push_back(type);
  }

  std::string name_;
  int week_;
  NflverseWeek& out_;
  std::array<int, ColumnCount> columns_{};
  std::string missing_;
  std::map<std::string, NflversePlayer> ids_;
  std::vector<LeaguePlayer> players_;
  std::map<std::string, size_t> byJersey_;
  std::map<std::pair<std::string, std::string>, size_t> byNameCode_;
  // Indexes into players_ by league team number, for the search by last name and for the team
  // entries.
  std::map<int, std::vector<size_t>> byTeam_;
  std::map<TotalKey, Total> totals_;
  std::map<std::string, int> missed_;
  std::vector<int> typesWritten_;
  // 0 when the league has no such play type of its own.
  int receptions_ = 0, twoPoint_ = 0;
};

}  // namespace

bool IsNflversePlayByPlay(const std::vector<std::string>& header) {
  CsvTable t;
  t.header = header;
  return t.Column("game_id") >= 0 && t.Column("posteam") >= 0 && t.Column("season_type") >= 0;
}

bool PlaysFromNflverse(std::string_view text, const std::string& name, int week, NflverseWeek& out, std::string& error) {
  out = NflverseWeek{};
  WeekReader reader(name, week, out);
  if (!reader.LoadLeague(error)) return false;
  // The header callback has no way to report an error, so the missing column is noted here and
  // raised at the first row.
  bool columnsThere = true;
  const bool read = ParseCsvRows(
      text, name,
      [&](const std::vector<std::string>& header) {
        std::vector<bool> keep = reader.Header(header);
        columnsThere = reader.Missing().empty();
        return keep;
      },
      [&](CsvRow& row, std::string& rowError) {
        if (!columnsThere) {
          rowError = name + ":1: the column '" + reader.Missing() + "' is missing";
          return false;
        }
        reader.Row(row);
        return true;
      },
      error, false);
  // The scoring records of rows before the fault may already be in out, so its content counts only
  // when the result is true.
  if (!read) return false;
  // A file with a header and no rows never reaches the test in the row callback, so it is caught
  // here.
  if (!columnsThere) {
    error = name + ":1: the column '" + reader.Missing() + "' is missing";
    return false;
  }
  reader.Finish();
  return true;
}
