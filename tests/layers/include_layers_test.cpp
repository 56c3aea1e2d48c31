// Every #include "..." under src/ against the layer table: a folder uses only the folders below
// it, and a program folder never uses another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folder (relative to src/) -> the folders its files may include besides its own.
const std::map<std::string, std::set<std::string>>& LayerTable() {
  // What the four program folders may use: views itself and all that views may use. It is a static
  // so that the lambda below can read it without a capture, and it must come before the table.
  static const std::set<std::string> views = {"views", "data", "ui", "dbase", "machine", "base"};
  static const std::map<std::string, std::set<std::string>> table = [] {
    std::map<std::string, std::set<std::string>> t;
    // The bottom three have empty sets, so they may not use even each other.
    t["machine"] = {};
    t["dbase"] = {};
    t["base"] = {};
    t["ui"] = {"machine", "base"};
    t["data"] = {"dbase", "machine", "base"};
    t["views"] = {"data", "ui", "dbase", "machine", "base"};
    for (const char* program : {"setup", "roster", "scoring", "reports"}) t[program] = views;
    // A nested folder is a layer of its own, under its full path. Reports may use it but not the
    // other way round. The insert must follow the loop above, whose assignment would wipe it out.
    t["reports/chart"] = {"machine", "base"};
    t["reports"].insert("reports/chart");
    std::set<std::string> all;
    // Gathered after the other folders are entered, so app may use every one of them. A folder
    // added to the table must go in before this line.
    for (const auto& [folder, uses] : t) all.insert(folder);
    t["app"] = all;
    return t;
  }();
  return table;
}

// One include that breaks the table: "file:line: text".
std::vector<std::string> CheckIncludes(const fs::path& srcRoot) {
  std::vector<std::string> faults;
  const auto& table = LayerTable();
  // Only quoted includes match; those in angle brackets belong to no layer.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    // Paths are taken relative to src/ with forward slashes, so a file's folder has the same form
    // as the table's keys: ui/screen.cpp gives "ui".
    const std::string rel = fs::relative(entry.path(), srcRoot).generic_string();
    const std::string folder = fs::path(rel).parent_path().generic_string();
    const auto layer = table.find(folder);
    std::ifstream in(entry.path());
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1].str();
      const std::string where = rel + ":" + std::to_string(lineNo) + ": ";
      if (layer == table.end()) {
        faults.push_back(where + "folder " + folder + " is not in the layer table");
        // One fault is enough for a file in an unknown folder, as each further include would
        // repeat it. A file there without quoted includes is not reported.
        break;
      }
      // A path out of src/ (the generated title picture) is data, not a layer.
      if (target.rfind("../", 0) == 0) {
        // Resolved from the including file's own folder, and the target need not exist. From
        // data/, "../../assets/x.inc" ends outside src/ and passes, while "../ui/screen.h" becomes
        // ui/screen.h and is a fault.
        const fs::path resolved = fs::weakly_canonical(entry.path().parent_path() / target);
        const std::string inSrc = fs::relative(resolved, fs::weakly_canonical(srcRoot)).generic_string();
        if (inSrc.rfind("..", 0) != 0) faults.push_back(where + target + ": a relative path into src/");
        continue;
      }
      // A bare "screen.h" has an empty folder, which is not in the table, so even a neighbour must
      // be named from src/.
      const std::string used = fs::path(target).parent_path().generic_string();
      // A folder may always use itself, which is why the table leaves that out.
      if (used == folder) continue;
      if (!table.count(used)) {
        faults.push_back(where + target + ": folder " + used + " is not in the layer table");
      } else if (!layer->second.count(used)) {
        faults.push_back(where + target + ": " + folder + " may not use " + used);
      }
    }
  }
  return faults;
}

TEST(IncludeLayers, TheSourceTreeKeepsTheLayerTable) {
  const auto faults = CheckIncludes(fs::path(ZORVALE_SOURCE_DIR) / "src");
  std::string all;
  // Joined into one message, so a failure lists every fault at once.
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST(IncludeLayers, UpwardSidewaysAndUnknownIncludesAreNamedByFileAndLine) {
  // The process number keeps runs at the same time apart, and the removal clears what an earlier
  // run with that number may have left.
  const fs::path root = fs::temp_directory_path() / ("zorvale-layers-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  write("machine/video.h", "#pragma once\n");
  write("base/text.h", "#pragma once\n#include <string>\n");
  write("ui/screen.cpp", "#include \"ui/screen.h\"\n#include \"machine/video.h\"\n#include \"data/records.h\"\n");
  write("setup/league_setup.cpp", "#include \"views/help.h\"\n\n#include \"roster/player_form.h\"\n");
  write("data/records.cpp", "#include \"../../assets/x.inc\"\n#include \"../ui/screen.h\"\n");
  write("extra/thing.cpp", "#include \"base/text.h\"\n");
  auto faults = CheckIncludes(root);
  // Directory order is not defined, so the faults are sorted to match the list, which is in the
  // same order.
  std::sort(faults.begin(), faults.end());
  const std::vector<std::string> expected = {
      "data/records.cpp:2: ../ui/screen.h: a relative path into src/",
      "extra/thing.cpp:1: folder extra is not in the layer table",
      "setup/league_setup.cpp:3: roster/player_form.h: setup may not use roster",
      "ui/screen.cpp:3: data/records.h: ui may not use data",
  };
  EXPECT_EQ(faults, expected);
  fs::remove_all(root);
}

}  // namespace
