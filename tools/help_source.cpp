/*
 * Parses the help text files into HelpScreen records. ReadHelpSources gathers the .txt files of a
 * folder, sorts them and passes each one to ReadHelpFile, which appends its screens to the shared
 * vector. ReadHelpFile goes line by line: an "@@" line closes the screen before it and opens the
 * next, and other lines are added to the open screen. On a fault it cuts the vector back to its
 * size on entry, so screens of files read earlier stay in it.
 */
#include "help_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/text.h"

namespace {

constexpr size_t LineWidth = 40;    // the help text field
constexpr size_t MostLines = 24;    // what help-input mode can store back with its title
constexpr size_t TopicWidth = 8;

bool IsTopicName(const std::string& t) {
  // The empty name is refused here because all_of is true for an empty range.
  if (t.empty() || t.size() > TopicWidth) return false;
  return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isupper(c) || std::isdigit(c); });
}

}  // namespace

bool ReadHelpFile(const std::string& path, std::vector<HelpScreen>& screens, std::string& error) {
  const std::string topic = std::filesystem::path(path).stem().string();
  if (!IsTopicName(topic)) {
    error = path + ": a topic is named by 1 to 8 capital letters or digits";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::set<int> numbers;
  HelpScreen* current = nullptr;
  const size_t first = screens.size();
  auto finish = [&]() {
    if (!current) return;
    while (!current->lines.empty() && TrimText(current->lines.back()).empty()) current->lines.pop_back();
  };
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    // The carriage return of a CR LF file must go first, since the character check below refuses
    // everything under 32. That check covers the notes before the first screen as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& what) {
      error = path + ":" + std::to_string(lineNo) + ": " + what;
      screens.resize(first);
      return false;
    };
    for (unsigned char c : line)
      if (c < 32 || c > 126) return fail("only plain ASCII characters are allowed (no tabs)");
    if (line.rfind("@@", 0) == 0) {
      // The previous screen is trimmed before push_back below, which can move the vector's
      // elements and leave `current` pointing at freed memory.
      finish();
      const std::string rest = line.substr(2);
      size_t at = rest.find_first_not_of(' ');
      size_t end = at == std::string::npos ? at : rest.find(' ', at);
      // For "@@ 0012 TRADES" `rest` is " 0012 TRADES", so `at` is 1, `end` is 5, the digits are
      // "0012" and the title is "TRADES". A bare "@@" gives no digits and fails the next test.
      const std::string digits = at == std::string::npos ? "" : rest.substr(at, end == std::string::npos ? end : end - at);
      if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return fail("a screen starts with '@@ NNNN Title', NNNN four digits");
      const int number = std::stoi(digits);
      if (number == 0) return fail("screen numbers start at 0001");
      if (!numbers.insert(number).second) return fail("screen " + digits + " appears twice");
      const std::string title = end == std::string::npos ? "" : TrimText(rest.substr(end));
      if (title.empty()) return fail("the screen needs a title");
      if (title.size() > LineWidth) return fail("the title is longer than 40 characters");
      screens.push_back({topic, number, title, {}});
      current = &screens.back();
      continue;
    }
    if (!current) continue;  // notes before the first screen
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.size() > LineWidth) return fail("the line is longer than 40 characters");
    current->lines.push_back(line);
    // Blank lines past the 24th are let through because finish() may still drop them; text after
    // them fails here.
    if (current->lines.size() > MostLines && !TrimText(line).empty())
      return fail("a screen holds at most 24 text lines");
  }
  finish();
  for (size_t i = first; i < screens.size(); ++i)
    if (screens[i].lines.size() > MostLines) {
      error = path + ": screen " + std::to_string(screens[i].number) + " holds more than 24 text lines";
      screens.resize(first);
      return false;
    }
  if (screens.size() == first) {
    error = path + ": no help screens";
    return false;
  }
  return true;
}

bool ReadHelpSources(const std::string& folder, std::vector<HelpScreen>& screens, std::string& error) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path().string());
  if (ec) {
    error = folder + ": " + ec.message();
    return false;
  }
  // A directory is listed in no fixed order, so sorting keeps the result the same on each run.
  std::sort(files.begin(), files.end());
  screens.clear();
  for (const auto& f : files)
    if (!ReadHelpFile(f, screens, error)) return false;
  if (screens.empty()) {
    error = folder + ": no help files";
    return false;
  }
  return true;
}
