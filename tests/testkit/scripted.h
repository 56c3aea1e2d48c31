// Test helpers: a fixture that installs the scripted platform in a fresh temporary league
// directory, and readers of video memory.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "machine/scripted_console.h"
#include "machine/video.h"

namespace testkit {

// A fresh temporary directory made the working directory (drive C:) for the test's life.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file (binary) under the directory.
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// The whole of a file (binary), "" when it cannot be read.
std::string ReadFile(const std::string& path);

// Characters of a screen row (1-based) from column col, count characters (all to the end by default).
std::string Row(int row, int col = 1, int count = -1);
int Attr(int row, int col);
char Char(int row, int col);

// Keys one at a time, each after a moment of waiting, as a person types them: every key is then
// taken in the screen state it was typed at.
void PressEach(machine::ScriptedConsole& console, int extended, int times = 1);
void TypeEach(machine::ScriptedConsole& console, const std::string& text);

class ScriptedTest : public ::testing::Test {
 protected:
  void SetUp() override { m = machine::InstallScriptedPlatform(); }
  machine::ScriptedConsole& keys() { return *m.console; }
  machine::ScriptedMachine m;
  TempDirectory dir;
};

}  // namespace testkit
