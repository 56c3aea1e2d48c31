// Storing the set-up: every setting written to the system file at once.
#pragma once
#include <string>

// SaveSystemRecord, with the error box when the system file could not be written. False then.
bool SaveSetUp();
// An error number as messages show it: a blank in front of a number that is not negative.
std::string ErrorText(int error);
