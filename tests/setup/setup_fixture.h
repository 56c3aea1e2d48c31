// The league data and scripted console of a set-up test, with the keys a commissioner types.
#pragma once
#include <string>

#include "machine/keys.h"
#include "testkit/league_fixture.h"
#include "testkit/screen_fixture.h"

namespace setuptest {

class SetUpTest : public testkit::LeagueTest {
 protected:
  void TearDown() override {
    screentest::OnWait() = nullptr;
    LeagueTest::TearDown();
  }
  void Enter() { keys().Plain(KeyEnter); }
  void Escape() { keys().Plain(KeyEscape); }
  void Key(int extended) { keys().Extended(extended); }
  // Typed text and Enter, each key after a moment.
  void Answer(const std::string& text) { testkit::TypeEach(keys(), text + "\r"); }
  // An error box closes by itself: the keys after it come once it has gone.
  void AfterError() { keys().Delay(2500); }
  // Bytes of SYSTEMP.DAT as they are on disk.
  std::string Stored(int position, int width) {
    return dir.Read("SYSTEMP.DAT").substr(static_cast<size_t>(position - 1), static_cast<size_t>(width));
  }
};

}  // namespace setuptest
