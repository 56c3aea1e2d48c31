// The division screen, reached with F2 from the franchise screen: divisions on or off, their
// names, and the number of playoff weeks. Membership itself follows from the franchise count
// (data/divisions.h).
#pragma once
#include "data/divisions.h"

// Works on the names as currently entered; refuses a count that cannot have divisions. Stores
// the settings in the system file before it returns (except when it refused).
void DivisionSetUp(const FranchiseNameFields& names);
