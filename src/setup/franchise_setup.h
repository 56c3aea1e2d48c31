// The franchise screen of set-up: sixteen name fields; F2 opens the division screen.
#pragma once
#include <string>

#include "data/divisions.h"

// Edits the franchise names; on Escape they become the franchise table (count = the non-blank
// names), with a notice when the count is odd.
void SetUpFranchises();
// Why a franchise name cannot be accepted in field `field` among the others ("" when it can).
std::string FranchiseNameFault(const FranchiseNameFields& names, int field, const std::string& name);
