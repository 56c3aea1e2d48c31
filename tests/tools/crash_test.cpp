// Killing the season mid-write: the season tool is killed (SIGKILL) at seeded random moments of
// the draft and of the weekly updates. After each kill the league is checked against a run that
// stopped cleanly before the step in hand: nothing written by an earlier step is lost or changed.
// Then File Indexing runs, every index must hold exactly the keys of its table's live records (read
// by Perl's XBase), and an interrupted update step, repeated, must leave the tables an
// uninterrupted run leaves. ZORVALE_CRASH_KILLS sets the number of kills (8 unless set, 3 under the
// sanitizers; 100 for the full run), ZORVALE_CRASH_SEED the seed of the kill points.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "dbase/data_file.h"
#include "scoring/play_records.h"
#include "testkit/command.h"
#include "testkit/pty_rig.h"
#include "testkit/scripted.h"
#include "testkit/xbase_reader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Plays = 300;
constexpr int Weeks = 17;
const std::string Tool = std::string(ZORVALE_BINARY_DIR) + "/zorvale-season";
const std::string SeasonArgs = " --seed 1 --plays " + std::to_string(Plays) + " --no-reports";

int EnvNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// The season tool with --steps as a child; its step lines as they come.
class SeasonChild {
 public:
  explicit SeasonChild(const std::string& dir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      execl(Tool.c_str(), Tool.c_str(), dir.c_str(), "--seed", "1", "--plays", std::to_string(Plays).c_str(),
            "--no-reports", "--steps", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  ~SeasonChild() {
    if (pid_ > 0) Kill();
    if (fd_ >= 0) close(fd_);
  }
  // The next step the child starts ("" at its end), with when it was read.
  std::string NextStep(Clock::time_point& when) {
    for (;;) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        when = Clock::now();
        if (line.rfind("step: ", 0) == 0) return line.substr(6);
        continue;
      }
      char chunk[4096];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, size_t(n));
    }
  }
  // Kills the child and returns the last step it started.
  std::string Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    Clock::time_point when;
    for (std::string s = NextStep(when); !s.empty(); s = NextStep(when)) last_ = s;
    return last_;
  }
  void Saw(const std::string& step) { last_ = step; }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  std::string last_;
};

using Records = std::vector<std::string>;

// The live records of a data file, read by the engine alone.
Records LiveRecords(const std::string& path) {
  Records out;
  for (LiveRecord& r : LiveRecordsAt(path)) out.push_back(std::move(r.record));
  return out;
}

// Records of a table kept by the filter, with the masked fields blanked, in sorted order.
Records Kept(const Records& all, int fileNo, const std::function<bool(const std::string&)>& keep, std::vector<int> mask = {}) {
  Records out;
  for (std::string r : all) {
    if (!keep(r)) continue;
    for (int f : mask) PutField(r, fileNo, f, "");
    out.push_back(r);
  }
  std::sort(out.begin(), out.end());
  return out;
}

int WeekOf(const std::string& record, int fileNo, int field) { return int(std::strtol(GetField(record, fileNo, field).c_str(), nullptr, 10)); }

bool RunTool(const std::string& command, std::string& out) { return testkit::RunCommand(command + " 2>&1", out) == 0; }

// The week play tables of a league: file number 5 defined for each week that has one.
std::vector<int> WeeksWithPlays(const std::string& dir) {
  std::vector<int> weeks;
  for (int w = 1; w <= Weeks; ++w) {
    DefineWeekPlaysFile(Week{w});
    if (fs::exists(dir + "/" + DataFileName(WeekPlaysFile))) weeks.push_back(w);
  }
  return weeks;
}

// Every index of every table against the keys of the table's live records, in key order;
// the first disagreement, "" when all agree.
std::string IndexFault(const std::string& dir) {
  std::vector<std::pair<int, std::string>> tables;  // file number, week
  for (int f : {PlaysFile, PlayersFile, PointsFile}) tables.push_back({f, ""});
  for (int w : WeeksWithPlays(dir)) tables.push_back({WeekPlaysFile, TwoDigits(w)});
  for (const auto& [f, week] : tables) {
    if (f == WeekPlaysFile) DefineWeekPlaysFile(Week::FromText(week));
    const std::string data = dir + "/" + DataFileName(f);
    if (!fs::exists(data)) continue;
    int handle = 0;
    if (dbase::OpenDataFile(data, handle) != 0) return DataFileName(f) + ": cannot be opened";
    (void)dbase::CloseDataFile(handle);
    const std::vector<LiveRecord> live = LiveRecordsAt(data);
    std::vector<std::string> paths;
    std::string expected;
    for (int i = 1; i <= FileDefinitions[size_t(f)].indexCount; ++i) {
      paths.push_back(dir + "/" + IndexFileName(f, i));
      std::vector<std::pair<std::string, uint32_t>> keys;
      for (const LiveRecord& r : live) keys.push_back({BuildKey(f, i, r.record), r.recordNo});
      std::stable_sort(keys.begin(), keys.end());
      expected += "== " + paths.back() + "\n";
      for (const auto& [key, n] : keys) expected += xbase::Hex(key) + " " + std::to_string(n) + "\n";
    }
    const std::string got = xbase::ReadIndexes(paths);
    if (got != expected) {
      size_t at = 0;
      while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
      const size_t from = expected.rfind("== ", at);
      return DataFileName(f) + " indexes disagree with the table near:\n read: " + got.substr(at, 120) +
             "\n want: " + expected.substr(at, 120) + "\n in " + expected.substr(from == std::string::npos ? 0 : from, 60);
    }
  }
  return "";
}

// What a league directory holds, table by table.
struct League {
  Records players, plays;
  std::map<int, Records> weekPlays;
};

League ReadLeague(const std::string& dir) {
  League l;
  l.players = LiveRecords(dir + "/PLAYERS.DAT");
  l.plays = LiveRecords(dir + "/PLAYS.DAT");
  for (int w : WeeksWithPlays(dir)) {
    DefineWeekPlaysFile(Week{w});
    l.weekPlays[w] = LiveRecords(dir + "/" + DataFileName(WeekPlaysFile));
  }
  return l;
}

const auto All = [](const std::string&) { return true; };

// How many records of `want` are missing from `have` (both sorted).
size_t Missing(const Records& want, const Records& have) {
  Records gone;
  std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(gone));
  return gone.size();
}

// The league as a clean run leaves it just before the step starts, made once per step.
class References {
 public:
  explicit References(std::string root) : root_(std::move(root)) {}
  const League* Before(const std::string& step) {
    auto it = made_.find(step);
    if (it != made_.end()) return &it->second;
    const std::string dir = root_ + "/ref" + std::to_string(made_.size());
    std::string out;
    if (!RunTool("'" + Tool + "' '" + dir + "'" + SeasonArgs + " --stop-before '" + step + "'", out)) {
      ADD_FAILURE() << "reference run before " << step << ": " << out;
      return nullptr;
    }
    League l = ReadLeague(dir);
    fs::remove_all(dir);
    return &made_.emplace(step, std::move(l)).first->second;
  }

 private:
  std::string root_;
  std::map<std::string, League> made_;
};

// The step's kind and week: 'i' import, scoring and posting; 'r' re-set; 'd' a draft pick
// (number in week); 'o' any other step.
struct StepName {
  char kind = 'o';
  int week = 0;
};

StepName ParseStep(const std::string& step) {
  StepName s;
  char rest[64] = "";
  if (std::sscanf(step.c_str(), "draft pick %d", &s.week) == 1) s.kind = 'd';
  else if (std::sscanf(step.c_str(), "week %d %63[^\n]", &s.week, rest) == 2) {
    if (std::string(rest) == "import, scoring and posting") s.kind = 'i';
    else if (std::string(rest) == "re-set") s.kind = 'r';
  }
  return s;
}

std::string StepAfter(const StepName& s) {
  if (s.kind == 'i') return s.week < Weeks ? "week " + std::to_string(s.week) + " re-set" : "done";
  return "week " + std::to_string(s.week + 1) + " moves";
}

// What the kill may not have touched: every table as before the step, except the records the
// step in hand writes. Empty when nothing was lost or changed.
std::string LossFault(const StepName& s, const League& before, const League& killed) {
  std::string fault;
  auto same = [&](const char* what, const Records& want, const Records& have) {
    if (want != have)
      fault += std::string(what) + ": " + std::to_string(Missing(want, have)) + " records lost or changed, " +
               std::to_string(Missing(have, want)) + " unexpected\n";
  };
  const auto playerWeekNot = [](int a, int b) {
    return [a, b](const std::string& r) {
      const int w = WeekOf(r, PlayersFile, PlayerWeekField);
      return w != a && w != b;
    };
  };
  const auto playWeekNot = [](int a) { return [a](const std::string& r) { return WeekOf(r, PlaysFile, PlayWeekField) != a; }; };
  if (s.kind == 'i') {
    // Posting writes the week's points into the week's records and nothing else of PLAYERS.
    same("PLAYERS", Kept(before.players, PlayersFile, All, {PlayerPointsField}),
         Kept(killed.players, PlayersFile, All, {PlayerPointsField}));
    same("PLAYERS outside the week", Kept(before.players, PlayersFile, playerWeekNot(s.week, -1)),
         Kept(killed.players, PlayersFile, playerWeekNot(s.week, -1)));
    same("PLAYS of earlier weeks", Kept(before.plays, PlaysFile, All), Kept(killed.plays, PlaysFile, playWeekNot(s.week)));
  } else if (s.kind == 'r') {
    same("PLAYERS up to the week", Kept(before.players, PlayersFile, playerWeekNot(s.week + 1, -1)),
         Kept(killed.players, PlayersFile, playerWeekNot(s.week + 1, -1)));
    same("PLAYS", Kept(before.plays, PlaysFile, All), Kept(killed.plays, PlaysFile, All));
  } else if (s.kind == 'd') {
    // A pick in hand adds one weekly record and holds one base record.
    const Records want = Kept(before.players, PlayersFile, All), have = Kept(killed.players, PlayersFile, All);
    if (Missing(want, have) > 1 || Missing(have, want) > 2)
      fault += "PLAYERS: " + std::to_string(Missing(want, have)) + " records lost or changed by one pick\n";
  } else {
    return "";
  }
  for (const auto& [w, plays] : before.weekPlays)
    if (s.kind != 'i' || w != s.week) {
      auto it = killed.weekPlays.find(w);
      same(("PLAY" + TwoDigits(w)).c_str(), plays, it == killed.weekPlays.end() ? Records{} : it->second);
    }
  return fault;
}

// An interrupted step done again against the clean run after it. Week plays are imported anew,
// so their random suffixes are new: they are left out of the comparison.
std::string RepeatFault(const StepName& s, const League& after, const League& repeated) {
  std::string fault;
  auto same = [&](const char* what, const Records& want, const Records& have) {
    if (want != have)
      fault += std::string(what) + ": " + std::to_string(Missing(want, have)) + " records missing, " +
               std::to_string(Missing(have, want)) + " unexpected\n";
  };
  same("PLAYERS", Kept(after.players, PlayersFile, All), Kept(repeated.players, PlayersFile, All));
  same("PLAYS", Kept(after.plays, PlaysFile, All, {PlaySuffixField}), Kept(repeated.plays, PlaysFile, All, {PlaySuffixField}));
  for (const auto& [w, plays] : after.weekPlays) {
    auto it = repeated.weekPlays.find(w);
    DefineWeekPlaysFile(Week{w});
    same(("PLAY" + TwoDigits(w)).c_str(), Kept(plays, WeekPlaysFile, All, {PlaySuffixField}),
         it == repeated.weekPlays.end() ? Records{} : Kept(it->second, WeekPlaysFile, All, {PlaySuffixField}));
  }
  (void)s;
  return fault;
}

TEST(Crash, KilledSeasonsLoseNothingAndFileIndexingMakesThemWhole) {
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase not installed";
  SetUpFileDefinitions();
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers a season runs ten times slower: fewer kills, the same checks.
  const int kills = EnvNumber("ZORVALE_CRASH_KILLS", 3);
#else
  const int kills = EnvNumber("ZORVALE_CRASH_KILLS", 8);
#endif
  std::mt19937 dice(uint32_t(EnvNumber("ZORVALE_CRASH_SEED", 25)));
  testkit::TempDirectory root;
  References refs(root.path());

  // One clean run tells how long the draft and each week's steps take, to spread the kills.
  std::map<std::string, double> seconds;
  {
    SeasonChild child(root.path() + "/timing");
    Clock::time_point at, next;
    std::string step = child.NextStep(at);
    std::string draftStart;
    Clock::time_point draftAt;
    while (!step.empty()) {
      const std::string following = child.NextStep(next);
      seconds[step] = std::chrono::duration<double>(next - at).count();
      if (step == "draft") draftAt = at;
      if (following == "week 1 moves") seconds["draft"] = std::chrono::duration<double>(next - draftAt).count();
      step = following;
      at = next;
    }
    fs::remove_all(root.path() + "/timing");
  }
  ASSERT_GT(seconds.count("week 17 import, scoring and posting"), 0u) << "the season did not run through";

  int repeated = 0, checked = 0;
  for (int k = 1; k <= kills; ++k) {
    // A third of the kills in the draft, the rest in a week's update or its re-set.
    std::string target = "draft";
    if (dice() % 3 != 0) {
      const int week = 1 + int(dice() % Weeks);
      target = (week < Weeks && dice() % 3 == 0) ? "week " + std::to_string(week) + " re-set"
                                                 : "week " + std::to_string(week) + " import, scoring and posting";
    }
    // Within the step as the clean run timed it; a little short of its end, so that few kills
    // fall after it.
    const double span = 0.8 * seconds[target];
    const auto delay = std::chrono::microseconds(int64_t(std::uniform_real_distribution<double>(0, span)(dice) * 1e6));
    const std::string dir = root.path() + "/kill" + std::to_string(k);
    std::string inHand;
    {
      SeasonChild child(dir);
      Clock::time_point at;
      for (std::string s = child.NextStep(at); !s.empty() && s != target; s = child.NextStep(at)) {
      }
      child.Saw(target);
      std::this_thread::sleep_for(delay);
      inHand = child.Kill();
    }
    const StepName s = ParseStep(inHand);
    std::printf("kill %d: aimed at \"%s\" +%lld us, killed in \"%s\"\n", k, target.c_str(), (long long)delay.count(), inHand.c_str());

    // Nothing a finished step wrote is lost, before any repair.
    const League killed = ReadLeague(dir);
    if (const League* before = refs.Before(inHand)) {
      const std::string loss = LossFault(s, *before, killed);
      EXPECT_EQ(loss, "") << "kill " << k << " in " << inHand;
      std::printf("  records of finished steps: %s\n", s.kind == 'o' ? "not checked for this step" : loss.empty() ? "intact" : loss.c_str());
      checked += s.kind != 'o';
    }
    std::printf("  indexes after the kill: %s\n", IndexFault(dir).empty() ? "whole" : "broken");

    // File Indexing, and the update step again where it can be repeated.
    const bool repeat = s.kind == 'i' || (s.kind == 'r' && s.week < Weeks);
    std::string out;
    ASSERT_TRUE(RunTool("'" + Tool + "' '" + dir + "' --repair" + (repeat ? " --repeat '" + inHand + "'" : ""), out))
        << "kill " << k << ": " << out;
    const std::string indexes = IndexFault(dir);
    EXPECT_EQ(indexes, "") << "kill " << k << " in " << inHand;
    std::printf("  indexes after File Indexing: %s\n", indexes.empty() ? "whole" : indexes.c_str());
    if (repeat) {
      if (const League* after = refs.Before(StepAfter(s))) {
        const std::string again = RepeatFault(s, *after, ReadLeague(dir));
        EXPECT_EQ(again, "") << "kill " << k << " in " << inHand << ", repeated";
        std::printf("  step repeated: %s\n", again.empty() ? "same tables as an uninterrupted run" : again.c_str());
        ++repeated;
      }
      const std::string indexesAgain = IndexFault(dir);
      EXPECT_EQ(indexesAgain, "") << "kill " << k << " in " << inHand << ", repeated";
    }
    std::fflush(stdout);
    fs::remove_all(dir);
  }
  std::printf("%d kills: %d checked for lost records, %d steps repeated\n", kills, checked, repeated);
}

// The kills a rebuild test makes: the variable's number, else the default (fewer under the
// sanitizers, where everything is ten times slower).
int KillCount(const char* variable, int kills, [[maybe_unused]] int sanitizedKills) {
#if defined(__SANITIZE_ADDRESS__)
  kills = sanitizedKills;
#endif
  return EnvNumber(variable, kills);
}

// The league the rebuild kill tests re-index: a season of about 20,000 plays (5,000 under the
// sanitizers), with every index whole.
::testing::AssertionResult MakeRebuildSeason(const std::string& dir) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string plays = "300";
#else
  const std::string plays = "1200";
#endif
  std::string out;
  if (!RunTool("'" + Tool + "' '" + dir + "' --seed 2 --plays " + plays + " --no-reports", out))
    return ::testing::AssertionFailure() << out;
  if (const std::string fault = IndexFault(dir); !fault.empty()) return ::testing::AssertionFailure() << fault;
  return ::testing::AssertionSuccess();
}

// Killing File Indexing itself: a season of about 20,000 plays (5,000 under the sanitizers) is re-indexed (every table) and
// killed at seeded random moments. After each kill every index is whole (the old one or the new
// one), or a table's rebuild mark is there, so that start-up offers the rebuild; the rebuild then
// makes every index whole. ZORVALE_REBUILD_KILLS sets the number of kills (4 unless set, 2 under
// the sanitizers; 30 for the full run).
TEST(Crash, KilledRebuildsLeaveOldOrNewIndexesOrTheOffer) {
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase not installed";
  SetUpFileDefinitions();
  const int kills = KillCount("ZORVALE_REBUILD_KILLS", 4, 2);
  std::mt19937 dice(uint32_t(EnvNumber("ZORVALE_CRASH_SEED", 25)));
  testkit::TempDirectory root;
  const std::string made = root.path() + "/made";
  ASSERT_TRUE(MakeRebuildSeason(made));
  std::string out;
  // How long a whole re-index takes, to spread the kills over it.
  const std::string timing = root.path() + "/timing";
  fs::copy(made, timing, fs::copy_options::recursive);
  const auto start = Clock::now();
  ASSERT_TRUE(RunTool("'" + Tool + "' '" + timing + "' --repair", out)) << out;
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  fs::remove_all(timing);

  int offered = 0;
  for (int k = 1; k <= kills; ++k) {
    const std::string dir = root.path() + "/kill" + std::to_string(k);
    fs::copy(made, dir, fs::copy_options::recursive);
    const auto delay = std::chrono::microseconds(dice() % uint32_t(std::max<int64_t>(1, whole.count())));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(Tool.c_str(), Tool.c_str(), dir.c_str(), "--repair", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string fault = IndexFault(dir);
    bool marked = false;
    for (int f : {PlaysFile, PlayersFile, PointsFile}) marked = marked || fs::exists(dir + "/" + RebuildMarkName(f));
    for (int w : WeeksWithPlays(dir)) {
      DefineWeekPlaysFile(Week{w});
      marked = marked || fs::exists(dir + "/" + RebuildMarkName(WeekPlaysFile));
    }
    std::printf("rebuild kill %d at +%lld us of %lld: indexes %s, rebuild mark %s\n", k, (long long)delay.count(),
                (long long)whole.count(), fault.empty() ? "whole" : "broken", marked ? "there" : "absent");
    EXPECT_TRUE(fault.empty() || marked) << "kill " << k << ": " << fault;
    offered += marked;
    ASSERT_TRUE(RunTool("'" + Tool + "' '" + dir + "' --repair", out)) << "kill " << k << ": " << out;
    EXPECT_EQ(IndexFault(dir), "") << "kill " << k << ", after the rebuild";
    std::fflush(stdout);
    fs::remove_all(dir);
  }
  std::printf("%d rebuild kills, %d left the mark for the offer\n", kills, offered);
}

// Killing File Indexing in the program itself, in a terminal: the play file of a season of about
// 20,000 plays is re-indexed and the program killed at seeded random moments. Started again, it
// finds the indexes whole (the old ones or the new), or it says that the re-indexing did not finish
// or that the indexes do not match the file, and offers the rebuild; Yes makes every index whole.
// ZORVALE_PROGRAM_KILLS sets the number of kills (3 unless set, 1 under the sanitizers; 30 for the
// full run).
TEST(Crash, KilledFileIndexingInTheProgramIsOfferedAgainAtStart) {
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase not installed";
  SetUpFileDefinitions();
  const int kills = KillCount("ZORVALE_PROGRAM_KILLS", 3, 1);
  std::mt19937 dice(uint32_t(EnvNumber("ZORVALE_CRASH_SEED", 25)));
  testkit::TempDirectory root;
  const std::string made = root.path() + "/made";
  ASSERT_TRUE(MakeRebuildSeason(made));

  auto program = [](const std::string& dir) {
    testkit::PtyOptions options;
    options.directory = dir;
    options.args = {"S"};
    return options;
  };
  // From the main menu to the question of File Indexing's play file, answered up to the last key.
  auto askForTheRebuild = [](testkit::PtyRig& rig) -> ::testing::AssertionResult {
    if (auto ok = rig.WaitForText("Select Option"); !ok) return ok;
    rig.Type("I");
    rig.Key(VTERM_KEY_ENTER);
    if (auto ok = rig.WaitForText("Point Assignment File"); !ok) return ok;
    rig.Type("C");
    rig.Key(VTERM_KEY_ENTER);
    if (auto ok = rig.WaitForText("Ready To Re-Index PLAY FILE"); !ok) return ok;
    rig.Type("Y");
    return rig.WaitForQuiet();
  };
  auto backAtTheMenu = [](testkit::PtyRig& rig) {
    return rig.WaitFor([&] { return rig.ScreenHas("Point Assignment File") && !rig.ScreenHas("RE-INDEXING") &&
                                    !rig.ScreenHas("Ready To Re-Index"); },
                       "back at the File Indexing menu", 60000);
  };

  // How long a whole re-index takes in the program, to spread the kills over it.
  const std::string timing = root.path() + "/timing";
  fs::copy(made, timing, fs::copy_options::recursive);
  std::chrono::microseconds whole{};
  {
    testkit::PtyRig rig(program(timing));
    ASSERT_TRUE(askForTheRebuild(rig));
    const auto start = Clock::now();
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(backAtTheMenu(rig));
    whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  }
  fs::remove_all(timing);

  int offered = 0;
  for (int k = 1; k <= kills; ++k) {
    const std::string dir = root.path() + "/kill" + std::to_string(k);
    fs::copy(made, dir, fs::copy_options::recursive);
    const auto delay = std::chrono::microseconds(dice() % uint32_t(std::max<int64_t>(1, whole.count())));
    {
      testkit::PtyRig rig(program(dir));
      ASSERT_TRUE(askForTheRebuild(rig)) << "kill " << k;
      rig.Key(VTERM_KEY_ENTER);
      std::this_thread::sleep_for(delay);
      rig.Signal(SIGKILL);
      ASSERT_TRUE(rig.WaitForExit()) << "kill " << k;
    }
    const std::string fault = IndexFault(dir);
    const bool marked = fs::exists(dir + "/" + RebuildMarkName(PlaysFile));

    testkit::PtyRig rig(program(dir));
    ASSERT_TRUE(rig.WaitFor([&] { return rig.ScreenHas("Select Option") || rig.ScreenHas("Press 'F10' To Continue"); },
                            "the main menu or a warning"))
        << "kill " << k;
    const bool offer = rig.ScreenHas("THE LAST RE-INDEXING OF THE PLAY FILE DID NOT FINISH") ||
                       rig.ScreenHas("THE INDEXES OF THE PLAY FILE DO NOT MATCH THE FILE");
    std::printf("program kill %d at +%lld us of %lld: indexes %s, rebuild mark %s, offer %s\n", k,
                (long long)delay.count(), (long long)whole.count(), fault.empty() ? "whole" : "broken",
                marked ? "there" : "absent", offer ? "made" : "not made");
    EXPECT_TRUE(fault.empty() || offer) << "kill " << k << ": broken indexes and no offer: " << fault << rig.Dump();
    EXPECT_EQ(offer, marked || !fault.empty()) << "kill " << k << rig.Dump();
    if (offer) {
      ++offered;
      rig.FunctionKey(10);
      ASSERT_TRUE(rig.WaitForText("Ready To Re-Index PLAY FILE")) << "kill " << k;
      rig.Type("Y");
      rig.Key(VTERM_KEY_ENTER);
    }
    ASSERT_TRUE(rig.WaitFor([&] { return rig.ScreenHas("Select Option") && !rig.ScreenHas("RE-INDEXING"); },
                            "the main menu", 60000))
        << "kill " << k;
    rig.Type("X");
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForExit()) << "kill " << k;
    EXPECT_EQ(IndexFault(dir), "") << "kill " << k << ", after the start";
    EXPECT_FALSE(fs::exists(dir + "/" + RebuildMarkName(PlaysFile))) << "kill " << k;
    std::fflush(stdout);
    fs::remove_all(dir);
  }
  std::printf("%d program kills, %d made the offer at the next start\n", kills, offered);
}

}  // namespace
