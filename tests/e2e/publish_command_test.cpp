// zorvale --publish DIR on a simulated season: the folders it may replace, a publication over an
// earlier one, and kills at moments spread over a publication, after each of which the earlier
// site is still there whole. ZORVALE_PUBLISH_KILLS sets the number of kills (8 unless set).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "testkit/command.h"
#include "testkit/scripted.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string Zorvale = std::string(ZORVALE_BINARY_DIR) + "/zorvale";
const std::string SeasonTool = std::string(ZORVALE_BINARY_DIR) + "/zorvale-season";

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[e.path().filename().string()] = bytes.str();
  }
  return files;
}

// The publication as a child process in the league directory.
// The names of the files that differ between two snapshots ("" when none).
std::string Differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += " " + name;
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += " " + name;
  return names;
}

pid_t StartPublishing(const fs::path& league, const fs::path& site) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(league.c_str()) != 0) _exit(127);
    freopen("/dev/null", "w", stdout);
    execl(Zorvale.c_str(), "zorvale", "--publish", site.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int Finish(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PublishCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    season_ = new testkit::TempDirectory();
    std::string out;
    ASSERT_EQ(testkit::RunCommand(SeasonTool + " " + League().string() + " --seed 2 --plays 60 --no-reports", out), 0) << out;
  }
  static void TearDownTestSuite() {
    delete season_;
    season_ = nullptr;
  }
  static fs::path League() { return fs::path(season_->path()) / "league"; }
  static int Publish(const fs::path& site, std::string& out) {
    return testkit::RunCommand("cd " + League().string() + " && " + Zorvale + " --publish " + site.string(), out);
  }
  testkit::TempDirectory dir;
  static testkit::TempDirectory* season_;
};
testkit::TempDirectory* PublishCommand::season_ = nullptr;

TEST_F(PublishCommand, ReplacesOnlyAnEarlierPublication) {
  const fs::path site = fs::path(dir.path()) / "site";
  std::string out;
  ASSERT_EQ(Publish(site, out), 0) << out;
  const auto first = Snapshot(site);
  EXPECT_TRUE(first.count("index.html") && first.count("league.json") && first.count("standings.svg"));
  EXPECT_EQ(Publish(site, out), 0) << out;
  EXPECT_EQ(Differences(Snapshot(site), first), "") << "the same league publishes the same pages";
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / ".site.publishing"));

  // A folder of other files, and a file, are left alone.
  const fs::path other = fs::path(dir.path()) / "photos";
  fs::create_directory(other);
  std::ofstream(other / "summer.jpg") << "not a page";
  EXPECT_EQ(Publish(other, out), 1);
  EXPECT_NE(out.find("holds other files than league pages"), std::string::npos) << out;
  EXPECT_EQ(Snapshot(other).size(), 1u);
  EXPECT_EQ(Publish(other / "summer.jpg", out), 1);
  EXPECT_NE(out.find("is not a folder"), std::string::npos) << out;
  EXPECT_EQ(Publish(fs::path(dir.path()) / "no" / "such", out), 1);
  EXPECT_NE(out.find("does not exist"), std::string::npos) << out;
  // An empty folder takes the pages.
  const fs::path empty = fs::path(dir.path()) / "empty";
  fs::create_directory(empty);
  EXPECT_EQ(Publish(empty, out), 0) << out;
  EXPECT_EQ(Differences(Snapshot(empty), first), "");
}

TEST_F(PublishCommand, AKillLeavesTheEarlierSiteWhole) {
  const fs::path site = fs::path(dir.path()) / "site";
  std::string out;
  ASSERT_EQ(Publish(site, out), 0) << out;
  const auto earlier = Snapshot(site);
  const auto start = Clock::now();
  ASSERT_EQ(Finish(StartPublishing(League(), site)), 0);
  const auto whole = Clock::now() - start;

  const char* setting = std::getenv("ZORVALE_PUBLISH_KILLS");
  const int kills = setting && *setting ? std::atoi(setting) : 8;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    const pid_t pid = StartPublishing(League(), site);
    std::this_thread::sleep_for(whole * (k + 1) / (kills + 1));
    kill(pid, SIGKILL);
    Finish(pid);
    ASSERT_EQ(Differences(Snapshot(site), earlier), "");
  }
  // What a kill left beside the site does not stop the next publication.
  ASSERT_EQ(Publish(site, out), 0) << out;
  EXPECT_EQ(Differences(Snapshot(site), earlier), "");
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / ".site.publishing"));
}

}  // namespace
