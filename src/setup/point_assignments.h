// The point assignments of set-up: the rules of POINTS.DAT in a look-up window, each added,
// changed or deleted at once (record and index entry together).
#pragma once
#include <string>

void SetPointAssignments();

// The point entry form's checks, by form field (1 position, 2 play type, 3 lower range, 4 upper
// range, 5 points): the empty-entry rule and the check, the value changed to its stored form.
// Returns the message for a refused entry, "" when it is accepted.
std::string PointFieldFault(int field, std::string& text);
