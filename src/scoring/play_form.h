// The play form of the play entry: six fields of one play on screen rows 6 to 11, in an add
// layout (all six editable) and a change layout (play type, yards and points).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/week.h"

// Where the form finds players for its F10 look-up.
enum class PlayerSource { AllPlayers, DraftedPlayers };

// The form's fields by number, as their help screens are numbered.
constexpr int JerseyEntry = 1, NameEntry = 2, PositionEntry = 3, PlayTypeEntry = 4, YardsEntry = 5,
              PointsEntry = 6;
constexpr int PlayEntryCount = 6;

struct PlayEntry {
  std::array<std::string, PlayEntryCount + 1> values{};  // 1..6 (trimmed texts)
  std::string nflTeam{};
  std::string franchise{};
};

struct PlayFormRequest {
  bool adding = true;
  PlayerSource source = PlayerSource::AllPlayers;
  Week week{};
};

// Shows and edits the play; true when End saved it (play then holds the values), false when the
// user left the form with Esc.
bool EditPlay(const PlayFormRequest& form, PlayEntry& play);

// The fields of a play record for the form, and the player's details (NFL team, franchise) that
// FindPlayer gives for the week.
PlayEntry EntryFromPlay(const std::string& record, Week week);
