/*
 * Gives a test its own working directory and short ways to queue keys and read the screen.
 * TempDirectory changes the directory of the whole process, so two of them must end in the reverse
 * order of their creation.
 */
#include "testkit/scripted.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testkit {

TempDirectory::TempDirectory() {
  char tmpl[] = "/tmp/zorvale-test-XXXXXX";
  const char* made = mkdtemp(tmpl);
  path_ = made ? made : "/tmp";
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
  std::error_code ec;
  // Moves out before the tree is deleted. The error_code forms keep a failure from throwing out of
  // the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary);
  out << bytes;
}

std::string TempDirectory::Read(const std::string& name) const { return ReadFile(path_ + "/" + name); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Row(int row, int col, int count) {
  std::string text = ScreenRowText(row);
  // A column outside the row gives an empty string, where substr could throw. Row(3, 5, 2) takes
  // columns 5 and 6.
  if (col < 1 || col > static_cast<int>(text.size())) return "";
  return text.substr(static_cast<size_t>(col - 1), count < 0 ? std::string::npos : static_cast<size_t>(count));
}

void PressEach(machine::ScriptedConsole& console, int extended, int times) {
  for (int i = 0; i < times; ++i) {
    console.Extended(extended);
    // The delay separates this key from the next one in the script.
    console.Delay(1);
  }
}

void TypeEach(machine::ScriptedConsole& console, const std::string& text) {
  for (char c : text) {
    console.Type(std::string(1, c));
    console.Delay(1);
  }
}

int Attr(int row, int col) { return ScreenCellAt(row, col).attr; }
char Char(int row, int col) { return static_cast<char>(ScreenCellAt(row, col).ch); }

}  // namespace testkit
