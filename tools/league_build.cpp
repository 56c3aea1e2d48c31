#include "league_build.h"

#include "hershey_font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/file_access.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "help_source.h"
#include "roster_source.h"
#include "setup/schedule_tables.h"
#include "app/init_league.h"
#include "base/league_state.h"
#include "machine/pcx.h"
#include "base/text.h"
#include "title_art.h"

namespace fs = std::filesystem;

namespace {

// The system file as it is laid out field after field; `at` checks that the layout puts the next
// field where the file's description says, and any mismatch spoils the whole file.
struct SystemLayout {
  std::string bytes;
  bool sound = true;
  void At(int position) { sound = sound && static_cast<int>(bytes.size()) == position - 1; }
  // A field: its text in `width` characters, then CR LF.
  void Field(int position, int width, const std::string& text) {
    At(position);
    bytes += PadRight(text, width) + "\r\n";
  }
};

bool WriteFile(const fs::path& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.flush();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool WriteTitlePictures(const fs::path& dir, std::string& error) {
  const struct {
    const char* name;
    int display;
  } pictures[] = {{"ZORHerc.PCX", PcxHercules}, {"ZORCGA.PCX", PcxCga}, {"ZOREGA.PCX", PcxEga}};
  for (const auto& p : pictures) {
    const std::string pcx = EncodePcx(DrawTitlePicture(p.display));
    if (pcx.empty()) {
      error = std::string("cannot encode ") + p.name;
      return false;
    }
    if (!WriteFile(dir / p.name, pcx, error)) return false;
  }
  return true;
}

// "ERROR n CREATING NAME" and the like, as the program words file errors.
std::string FileError(const FileResult& failed, const std::string& action, const std::string& name) {
  return "ERROR " + std::to_string(failed.code) + " " + action + " " + name;
}

// The roster as base records. No index files: the program builds them when it first starts in a league.
bool WritePlayers(const std::vector<RosterPlayer>& players, std::string& error) {
  if (const FileResult made = CreateTable(PlayersFile, true); !made) {
    error = FileError(made, "CREATING", DataFileName(PlayersFile));
    return false;
  }
  bool ok = true;
  for (const RosterPlayer& p : players) {
    const std::string record = BaseRecord(p);
    int32_t recordNo = 0;
    if (const FileResult written = WriteRecord(PlayersFile, recordNo, record); !written) {
      error = FileError(written, "WRITING", DataFileName(PlayersFile)) + " (" + p.name + ")";
      ok = false;
      break;
    }
  }
  if (const FileResult closed = CloseTable(PlayersFile); !closed && ok) {
    error = FileError(closed, "CLOSING", DataFileName(PlayersFile));
    ok = false;
  }
  return ok;
}

// Each screen as its title record and then its text records, all under the screen's key, added
// in that order so that the index gives them back in that order.
bool WriteHelp(const std::vector<HelpScreen>& screens, std::string& error) {
  if (const FileResult made = CreateTable(HelpFile, true); !made) {
    error = FileError(made, "CREATING", DataFileName(HelpFile));
    return false;
  }
  const FileResult indexed = CreateIndex(HelpFile, HelpByScreen, true);
  bool ok = bool(indexed);
  if (!ok) error = FileError(indexed, "CREATING INDEX", IndexFileName(HelpFile, HelpByScreen));
  for (const HelpScreen& screen : screens) {
    if (!ok) break;
    // Four digits with leading zeros, as the help key has them.
    std::string number = std::to_string(screen.number);
    number.insert(0, 4 - std::min<size_t>(4, number.size()), '0');
    std::vector<std::string> texts{screen.title};
    texts.insert(texts.end(), screen.lines.begin(), screen.lines.end());
    for (const std::string& text : texts) {
      std::string record = BlankRecord(HelpFile);
      PutField(record, HelpFile, HelpTopicField, screen.topic);
      PutField(record, HelpFile, HelpScreenField, number);
      PutField(record, HelpFile, HelpTextField, text);
      int32_t recordNo = 0;
      if (const FileResult written = WriteRecord(HelpFile, recordNo, record); !written) {
        error = FileError(written, "WRITING", DataFileName(HelpFile));
        ok = false;
        break;
      }
      if (const FileResult keyed = AddKey(HelpFile, HelpByScreen, BuildKey(HelpFile, HelpByScreen, record), recordNo); !keyed) {
        error = FileError(keyed, "ADDING INDEX", IndexFileName(HelpFile, HelpByScreen));
        ok = false;
        break;
      }
    }
  }
  if (const FileResult closed = CloseIndex(HelpFile, HelpByScreen); !closed && ok) {
    error = FileError(closed, "CLOSING INDEX", IndexFileName(HelpFile, HelpByScreen));
    ok = false;
  }
  if (const FileResult closed = CloseTable(HelpFile); !closed && ok) {
    error = FileError(closed, "CLOSING", DataFileName(HelpFile));
    ok = false;
  }
  return ok;
}

// Runs the table writers with the staging folder as the current directory, as the program works
// in its league directory; the previous directory comes back afterwards.
bool WriteTables(const fs::path& dir, const std::vector<RosterPlayer>& players, const std::vector<HelpScreen>& help,
                 std::string& error) {
  std::error_code ec;
  const fs::path previous = fs::current_path(ec);
  fs::current_path(dir, ec);
  if (ec) {
    error = "cannot work in " + dir.string() + ": " + ec.message();
    return false;
  }
  SetUpFileDefinitions();
  // Fixed suffixes: the same sources give the same files.
  SeedRandomSuffix(1992);
  const bool ok = WritePlayers(players, error) && WriteHelp(help, error);
  fs::current_path(previous, ec);
  return ok;
}

}  // namespace

std::string SystemTemplate() {
  SetUpReferenceTables();
  SystemLayout f;
  f.Field(LeagueNamePos, LeagueNameWidth, "");  // blank until the league is set up
  for (int k = 0; k < FranchiseSlots; ++k) f.Field(FranchiseNamesPos + FranchiseSlotSize * k, FranchiseNameWidth, "");
  f.Field(CurrentWeekPos, WeekWidth, "");
  f.Field(SuppressWarningsPos, FlagWidth, "");
  f.Field(DraftOrderPos, FlagWidth, "");
  f.Field(MonitorTypePos, FlagWidth, "1");  // set automatically
  f.Field(ReportDrivePos, FlagWidth, "");
  f.Field(LatestWeekPos, WeekWidth, "");
  for (int chain : {PlayersChainPos, HelpChainPos, PlaysChainPos, PointsChainPos}) f.Field(chain, ChainHeadWidth, "");
  f.Field(PositionLimitsPos, PositionLimitsWidth, "");
  for (int k = 0; k < UserPositionSlots; ++k) f.Field(UserPositionsPos + UserPositionSlotSize * k, UserPositionWidth, "");
  // Play types 13-18 are the system-defined statistics, which set-up shows but cannot rename, so
  // the template must carry their names; 19-24 are the league's own.
  for (int k = 0; k < PlayTypeNameSlots; ++k)
    f.Field(PlayTypeNamesPos + PlayTypeNameSlotSize * k, PlayTypeNameWidth, TheLeague.PlayTypeNames[FirstStoredPlayType + k]);
  for (int k = 0; k < DivisionNameSlots; ++k) f.Field(DivisionNamesPos + DivisionNameSlotSize * k, DivisionNameWidth, "");
  f.Field(DivisionSettingPos, DivisionSettingWidth, "00");  // no divisions
  for (bool divisions : {false, true})
    for (int n = divisions ? 8 : 4; n <= MaxFranchises; n += 2) {
      const std::string table = ScheduleTableText(n, divisions);
      f.At(ScheduleTablePosition(n, divisions));
      f.sound = f.sound && !table.empty();
      f.bytes += table;
    }
  f.sound = f.sound && static_cast<int>(f.bytes.size()) == SystemFileLength;
  return f.sound ? f.bytes : "";
}

bool BuildLeagueFiles(const std::string& assets, const std::string& strokeFont, const std::string& out,
                      std::string& error) {
  std::vector<RosterPlayer> players;
  if (!ReadRoster((fs::path(assets) / "nfl1992.csv").string(), players, error)) return false;
  std::vector<HelpScreen> help;
  if (!ReadHelpSources((fs::path(assets) / "help").string(), help, error)) return false;

  std::error_code ec;
  const fs::path target = fs::absolute(out, ec);
  const fs::path staging = target / ".staging";
  fs::remove_all(staging, ec);
  if (!fs::create_directories(staging, ec)) {
    error = "cannot create " + staging.string() + ": " + ec.message();
    return false;
  }
  const std::string system = SystemTemplate();
  if (system.empty()) error = "the SYSTEMP.DAT layout does not add up";
  bool ok = !system.empty() && WriteFile(staging / "SYSTEMP.DAT", system, error) && WriteTitlePictures(staging, error);
  ok = ok && WriteTables(staging, players, help, error);
  ok = ok && BuildChartFonts(strokeFont, staging.string(), error);
  if (ok) {
    for (const std::string& name : DeliveredLeagueFiles()) {
      if (!fs::exists(staging / name)) {
        error = "not built: " + name;
        ok = false;
        break;
      }
    }
  }
  if (ok) {
    for (const auto& entry : fs::directory_iterator(staging)) {
      fs::rename(entry.path(), target / entry.path().filename(), ec);
      if (ec) {
        error = "cannot move " + entry.path().filename().string() + " into " + target.string() + ": " + ec.message();
        ok = false;
        break;
      }
    }
  }
  fs::remove_all(staging, ec);
  return ok;
}
